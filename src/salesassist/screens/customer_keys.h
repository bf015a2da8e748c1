#pragma once

#include <optional>
#include <vector>

#include "common/store/login_file.h"
#include "platform/system/event.h"
#include "platform/ui/function_keys.h"

namespace salesassist {

/// The papers of the plan that a tab prints by itself.
enum class PlanSheet { basics, calculation, taxes, schedule };

/// The papers as a tab offers them.
struct Papers {
    /// What F9 prints. A tab without one offers no papers.
    std::optional<PlanSheet> sheet;
    /// The plan's own tabs print their figures as they stand: leaving one of their fields would recalculate them.
    bool as_they_stand = false;
};

/// The function keys with which every tab works on the customer on screen. Each tab offers them as it shows, some
/// with a blank button, which still answers; what the keys ask for goes to whoever listens.
class CustomerKeys {
public:
    /// How a tab offers the keys.
    struct Offer {
        Papers papers;
        bool names_search = true;
        bool names_archive = true;
        bool names_deletion = true;
        bool names_master_steps = false;
        /// F8 registers the plan on screen as the company's defaults.
        bool registers_plan_defaults = false;
    };

    /// The login decides who may use the keys that need the right.
    explicit CustomerKeys(const common::LoginFile& login) : login_{login} {}

    Event<> on_reset;
    Event<> on_register;
    Event<> on_search;
    Event<> on_archive;
    Event<> on_master_steps;
    Event<> on_delete;
    Event<> on_register_plan_defaults;
    Event<const Papers&> on_print_page;
    Event<const Papers&> on_print_plan;
    Event<> on_print_contract;
    /// What the keys offer has changed: the tab on screen shows its keys again.
    Event<> on_change;

    /// The keys of a tab that is about to show. Of a key that the tab adds as well, its own holds.
    std::vector<ui::PageKey> offer(const Offer& offer);
    /// A key of the tab's own that only an administrator may use.
    ui::PageKey for_administrators(ui::PageKey key) const;
    /// The archive is offered for a customer with a code and a name.
    void follow_customer(bool is_registered);

private:
    QString archive_caption() const;

    const common::LoginFile& login_;
    /// The offer of the tab on screen.
    Offer shown_;
    bool is_registered_ = false;
};

}  // namespace salesassist
