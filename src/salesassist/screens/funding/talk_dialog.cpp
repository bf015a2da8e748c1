#include "salesassist/screens/funding/talk_dialog.h"

#include <cmath>

#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/pages.h"

namespace salesassist::funding {
namespace {

/// Shows a number, in full-width digits too, as it is kept and shown at the next opening; anything else stays as
/// typed, for closing to refuse.
void tidy(ui::Edit& edit, const KeptInput& input) {
    const auto number = text::read_amount(edit.text());
    if (!number || std::abs(*number) > largest_whole) return;
    if (input.range.whole && *number != std::trunc(*number)) return;
    edit.set_number(*number, input.shown);
}

}  // namespace

TalkDialog::TalkDialog(const QString& name, const QString& title, Sheet sheet, db::Connection& shared,
                       TalkSettings settings)
    : Dialog{name, title}, sheet_{std::move(sheet)} {
    resize(804, 612);
    setFont(ui::font(ui::gothic, 16));  // it is read from across the table
    arrows_move_focus = true;

    on_show += [this, &shared, settings] { called_up_.stored = load_talk_settings(shared, settings, sheet_); };
    on_close += [this, &shared, settings] { save_talk_settings(shared, settings, sheet_, called_up_); };
    settings_ = settings;
    on_key_release += [this] {
        if (!amounts_.contains(focus().current())) return;
        auto* edit = static_cast<ui::Edit*>(focus().current());
        if (edit->hasSelectedText()) return;  // it is about to be typed over
        // Only a whole amount takes its separators as it is typed: a sign, a decimal point or a letter stays as it
        // stands, for leaving and closing to judge, rather than vanishing under the user's fingers.
        const QString typed = edit->text();
        const auto number = text::read_amount(typed);
        if (!number || typed.contains(u'.') || typed.contains(u'．')) return;
        edit->set_number(*number, yen);
        edit->end(false);
    };
}

ui::Edit* TalkDialog::input(const QString& name, int width, const Action& on_entry) {
    auto* edit = new ui::Edit{name, {.width = width, .align = ui::Align::right, .input = ui::InputMode::closed}};
    if (!on_entry) return tie_to(sheet_, edit);
    return tie_to(sheet_, edit, [this, edit, on_entry] {
        on_entry();
        blank_refused_results(edit);
    });
}

ui::Edit* TalkDialog::amount(const QString& name, int width, const Action& on_entry) {
    ui::Edit* edit = input(name, width, on_entry);
    amounts_.insert(edit);
    return edit;
}

ui::Edit* TalkDialog::result(const QString& name, int width, const Action& on_entry) {
    ui::Edit* edit = input(name, width, on_entry);
    edit->setReadOnly(!on_entry);
    edit->set_tab_stop(false);
    edit->set_color(light_yellow);
    results_.insert(edit);
    return edit;
}

void TalkDialog::install_focus_rules(const QString& rate_while_edited, const QString& rate_shown, bool dates) {
    common::NameRule rates = common::number_rule("KIN_RITU", rate_while_edited, rate_shown);
    rates.on_enter = [enter = rates.on_enter](ui::Edit& edit) {
        enter(edit);
        edit.end(false);
    };
    common::install_focus_rules(*this, {.own = {rates}, .dates = dates, .caret_after_amounts = true});
}

ui::Label* TalkDialog::title(const QString& name, const QString& text) {
    auto* label = new ui::Label{name, text, ui::colors::navy};
    label->setFont(ui::font(ui::gothic, 20, true));
    label->setWordWrap(true);
    return label;
}

void TalkDialog::remember_as_shown() {
    called_up_.shown = shown_talk_settings(settings_, sheet_);
}

void TalkDialog::keep_inputs(std::span<const KeptInput> inputs) {
    inputs_ = inputs;
    for (const KeptInput& kept : inputs) {
        if (!kept.shown) continue;
        auto* edit = findChild<ui::Edit*>(kept.name);
        edit->on_exit += [edit, &kept] { tidy(*edit, kept); };
    }
    may_close = [this] {
        return ui::guarded([this] {
            for (const KeptInput& kept : inputs_)
                findChild<ui::Edit*>(kept.name)->stored_number(caption_of(kept), kept.range);
        });
    };
}

QString TalkDialog::caption_of(const KeptInput& kept) const {
    QString caption = kept.caption;
    if (kept.heading) caption += "（" + findChild<QLabel*>(kept.heading)->text() + "）";
    return caption;
}

bool TalkDialog::is_refused(const KeptInput& kept) const {
    try {
        text::stored_number(sheet_.text(kept.name), caption_of(kept), kept.range);
        return false;
    } catch (const Failure&) {
        return true;
    }
}

void TalkDialog::blank_refused_results(const QWidget* typed) {
    // Each page works out its figures from its own inputs.
    const auto page_of = [this](QWidget* widget) -> QWidget* {
        for (QWidget* parent = widget->parentWidget(); parent && parent != this; parent = parent->parentWidget()) {
            if (dynamic_cast<ui::Page*>(parent)) return parent;
        }
        return this;
    };
    for (const KeptInput& kept : inputs_) {
        if (!is_refused(kept)) continue;
        for (const char* name : kept.feeds) {
            if (findChild<QWidget*>(name) != typed) sheet_.clear(name);
        }
        if (!kept.feeds.empty()) continue;
        const QWidget* page = page_of(findChild<ui::Edit*>(kept.name));
        for (QWidget* result : std::as_const(results_)) {
            if (result != typed && page->isAncestorOf(result)) sheet_.clear(result->objectName());
        }
    }
}

}  // namespace salesassist::funding
