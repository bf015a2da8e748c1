#pragma once

#include <QSet>
#include <span>
#include <vector>

#include "common/screens/focus_rules.h"
#include "platform/text/stored_text.h"
#include "platform/ui/dialog.h"
#include "salesassist/rules/funding/plan.h"
#include "salesassist/screens/funding/sheet_controls.h"
#include "salesassist/store/funding/talk_settings.h"

namespace salesassist::funding {

/// An input that the company keeps from one talk to the next, by the words that stand beside it. A whole column
/// holds no fraction, and a value below 0 would never be shown again, as 0 and less are what was never stored.
struct KeptInput {
    const char* name;
    const char* caption;
    text::NumberRange range;
    const char* shown;              ///< What a number looks like once left; a rate or an amount has its rule by name.
    const char* heading = nullptr;  ///< The label over the field's column, when its words follow the caption.
    /// The figures worked out from it, where they are not all those of its page.
    std::vector<const char*> feeds = {};
};

inline constexpr double largest_whole = 2147483647;

// The ranges that the inputs of a talk admit: what a customer's life and house can mean.
inline constexpr double longest_years = 100;
inline constexpr double oldest_age = 120;
inline constexpr double largest_count = 9'999;                 ///< Of 坪, or of 万円 a 坪: no house is near it.
inline constexpr double largest_amount = 999'999'999'999'999;  // fifteen digits

/// What the two dialogs that are shown to a customer share: results that follow every keystroke, and inputs that the
/// company keeps from one talk to the next.
class TalkDialog : public ui::Dialog {
protected:
    TalkDialog(const QString& name, const QString& title, Sheet sheet, db::Connection& shared, TalkSettings settings);

    ui::Edit* input(const QString& name, int width, const Action& on_entry);
    /// An input that gets its separators while it is typed.
    ui::Edit* amount(const QString& name, int width, const Action& on_entry);
    /// With `on_entry` it can be typed over.
    ui::Edit* result(const QString& name, int width = 112, const Action& on_entry = {});

    /// Rates keep up to three decimals while the focus passes through them.
    void install_focus_rules(const QString& rate_while_edited, const QString& rate_shown, bool dates);

    static ui::Label* title(const QString& name, const QString& text);

    /// Each input is tidied as it is left, and closing refuses what its column cannot keep as it is shown, rather
    /// than losing it or storing something else.
    void keep_inputs(std::span<const KeptInput> inputs);
    /// Once the dialog shows what it was called up with, the customer's figures among them: closing stores only what
    /// the user changes after.
    void remember_as_shown();
    /// A figure that the page works out, though it can be typed over.
    void as_worked_out(ui::Edit* edit) { results_.insert(edit); }
    /// Empties what each page works out from an input that closing would refuse, but for `typed`: a figure from a
    /// value that cannot be kept would mean nothing to the customer.
    void blank_refused_results(const QWidget* typed = nullptr);

    Sheet sheet_;

private:
    bool is_refused(const KeptInput& kept) const;
    QString caption_of(const KeptInput& kept) const;

    QSet<QWidget*> amounts_;
    QSet<QWidget*> results_;
    std::span<const KeptInput> inputs_;
    TalkSettings settings_;
    CalledUpTalk called_up_;
};

}  // namespace salesassist::funding
