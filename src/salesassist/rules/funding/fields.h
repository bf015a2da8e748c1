#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/text/stored_text.h"

namespace salesassist::funding {

class Sheet;

inline constexpr int loan_count = 3;
/// The cost items whose names the user chooses, in the fields "E_k04" and so on.
inline constexpr int first_named_cost = 4;
inline constexpr int last_named_cost = 12;
inline constexpr int payment_count = 11;
inline constexpr int milestone_count = 15;
/// The dates of the milestones, and after them that of the land payment.
inline constexpr int date_count = 16;

/// The decimals of a factor that come back: as a customer's plan shows it once loaded, and as the company's defaults
/// do.
inline constexpr int customer_decimals = 3;
inline constexpr int default_decimals = 6;

/// A field of the tabs 資金計画, 税金概算 and 工程と資金.
struct Field {
    enum class Kind {
        text,
        amount,
        /// A term, rate, percentage or loan. Rounding it would change the results, so it is loaded with its decimals.
        factor,
    };
    /// What the company's default row does with the field's column.
    enum class Default { kept, written_only, none };

    QString name;
    QString initial;
    QString column;  ///< Of `DAT_SOVAN_S4` and `MAS_SOVAN_S3`; empty for a field that a customer's plan lacks.
    Kind kind = Kind::amount;
    QString format;  ///< In which a stored number is shown.
    int max_length = 0;
    bool read_only = false;
    /// Open to typing, but written over by the calculation whenever it runs, which may leave decimals there.
    bool is_worked_out = false;
    Default in_defaults = Default::kept;
    /// A column that plans stored before it lack: there it is NULL, and the field keeps the company's default.
    bool is_added_later = false;
    QString caption;  ///< What a refusal of its text calls it; none calls it "この欄". "%1" is the text of `named_by`.
    QString named_by;         ///< A field whose text calls it so, where it has no caption of its own.
    text::NumberRange range;  ///< What a typed number may be.

    /// The text for a stored number. A factor shows up to `decimals` where it has them.
    QString shown(double value, int decimals) const;
    /// What a refusal calls it in `plan`.
    QString caption_in(const Sheet& plan) const;
    /// What it may be as typed. An amount that is shown without decimals is a whole one, so that it comes back as
    /// it was typed, unless the calculation writes it.
    text::NumberRange typed_range() const;
};

const std::vector<Field>& plan_fields();
const Field& plan_field(const QString& name);

/// The fields of the customer's two tabs that the calculations read, and those that they write.
const QStringList& record_inputs();
const QStringList& record_results();
/// Those of the inputs on which the whole plan depends.
const QStringList& price_inputs();

}  // namespace salesassist::funding
