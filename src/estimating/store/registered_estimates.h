#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "estimating/rules/cover.h"
#include "estimating/rules/edition.h"
#include "estimating/store/progress.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

// The estimates of the shared database, and the way between them and the one being edited.
namespace estimating {

struct StoredEstimate {
    Cover cover;
    bool is_locked = false;

    /// An estimate that has been ordered or invoiced is a contract, and is not overwritten.
    bool is_settled() const;
};

/// Nothing for a deleted one.
std::optional<StoredEstimate> find_estimate(db::Connection& shared, int number);

enum class Registration { done, locked, settled };

/// Registers the cover with the lines being edited, over the estimate of its number or, without one, under a new
/// number. The cover has that number from the moment the shared database does. The progress counts the lines written
/// into both databases. Refused as a conflict, locked or not, where another PC has registered or deleted the estimate
/// since this one called it up or registered it.
Registration register_estimate(db::Connection& shared, db::Connection& local, Cover& cover, const Edition& edition,
                               const Progress& progress = {});

/// Makes the lines of a registered estimate those being edited, under `cover`, and keeps what they were for its next
/// registration. The progress counts the lines written into the work table.
void recall_estimate(db::Connection& shared, db::Connection& local, int number, const Cover& cover,
                     const Progress& progress = {});

void unlock_estimate(db::Connection& shared, int number);
void set_estimate_status(db::Connection& shared, int number, common::EstimateStatus status);
/// Refused as a conflict where another PC has changed the estimate since the list showed it of `listed`, the version
/// that the list gives as `LISTED_VERSION`.
void delete_estimate(db::Connection& shared, db::Connection& local, int number, const db::Value& listed);
/// Whether another PC has deleted the estimate of this number since this PC called it up or registered it.
bool is_deleted_since_called_up(db::Connection& shared, db::Connection& local, int number);
/// The estimate being edited is registered as a new one: what was called up no longer judges its registration.
void forget_called_up(db::Connection& local);

struct RecallSearch {
    QDate since;
    QString customer;
    QString job;
};

/// The newest first.
void open_estimates(db::Dataset& list, const RecallSearch& search);

}  // namespace estimating
