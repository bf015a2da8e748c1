#include "common/screens/form_state.h"

#include <QHash>
#include <algorithm>
#include <typeinfo>
#include <vector>

#include "platform/system/files.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"
#include "platform/text/number.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace common {
namespace {

/// The lines of a state file, by their keys in lower case.
class SavedState {
public:
    explicit SavedState(const QString& written_path) {
        for (const QString& line : read(written_path)) {
            const QString key = line.section('=', 0, 0).toLower();
            if (!values_.contains(key)) values_.insert(key, line.section('=', 1));
        }
    }

    QString text(const QString& key) const { return values_.value(key.toLower()); }
    std::optional<int> number(const QString& key) const { return text::parse_int(text(key)); }

private:
    static QStringList read(const QString& written_path) {
        try {
            return sys::read_lines(written_path).value_or(QStringList{});
        } catch (const Failure&) {
            return {};  // an unreadable file must not keep the form from opening
        }
    }

    QHash<QString, QString> values_;
};

template <typename Kind>
Kind* exactly(QWidget* widget) {
    return typeid(*widget) == typeid(Kind) ? static_cast<Kind*>(widget) : nullptr;
}

std::vector<QWidget*> controls_of(const QWidget& form) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const ui::Control* control = ui::Control::of(widget);
        if (control && control->widget() == widget && widget->window() == form.window()) controls.push_back(widget);
    }
    return controls;
}

std::optional<QString> state_of(QWidget* control) {
    // Text set by code, as a stored value, may hold a line end, which would end its line of the file.
    if (const auto* edit = exactly<ui::Edit>(control)) return text::one_line(edit->text());
    if (const auto* box = exactly<ui::CheckBox>(control)) return QString::number(box->checked());
    if (const auto* group = exactly<ui::RadioGroup>(control)) return QString::number(group->index());
    return std::nullopt;
}

bool restore_control(QWidget* control, const SavedState& saved) {
    if (!state_of(control)) return true;
    if (auto* edit = exactly<ui::Edit>(control)) {
        edit->set_text(saved.text(control->objectName()));
        return true;
    }
    const auto number = saved.number(control->objectName());
    if (!number) return false;
    if (auto* box = exactly<ui::CheckBox>(control)) box->set_checked(*number != 0);
    if (auto* group = exactly<ui::RadioGroup>(control)) group->set_index(*number);
    return true;
}

/// Gives the saved place of the form, unless something is missing on the way.
std::optional<QPoint> restore(QWidget& form, const SavedState& saved) {
    const auto left = saved.number("X0");
    const auto top = saved.number("Y0");
    const auto height = saved.number("Height");
    const auto width = saved.number("Width");
    if (!left || !top || !height || !width) return std::nullopt;
    const QRect place = ui::on_screen({*left, *top, *width, *height}, form);
    form.resize(place.size());

    const auto restored = [&](QWidget* control) { return restore_control(control, saved); };
    if (!std::ranges::all_of(controls_of(form), restored)) return std::nullopt;
    return place.topLeft();
}

void format_edit(ui::Edit& edit) {
    static const std::pair<const char*, const char*> quantity_patterns[] = {
        {"E_KAZU_", "#,###.##"}, {"E_KAZU1_", "#,##0.0"}, {"E_KAZU2_", "#,##0.00"}, {"E_KAZU3_", "#,##0.000"}};
    const QString name = edit.objectName();

    if (!name.contains("_SYS_")) edit.clear();
    for (const auto& [name_part, pattern] : quantity_patterns) {
        if (name.contains(name_part) && !edit.is_empty()) edit.set_number(edit.number(), pattern);
    }
    if (name.contains("NEN") || name.contains("_RITU")) edit.set_align(ui::Align::right);
    if (name.contains("NEN")) edit.limits.max_length = 4;
}

}  // namespace

void save_form_state(const QString& written_path, QWidget& form) {
    QStringList lines{QString{"X0=%1"}.arg(form.x()), QString{"Y0=%1"}.arg(form.y()),
                      QString{"Height=%1"}.arg(form.height()), QString{"Width=%1"}.arg(form.width())};
    for (QWidget* control : controls_of(form)) {
        if (const auto state = state_of(control)) lines << control->objectName() + '=' + *state;
    }
    sys::write_lines(written_path, lines);
}

void load_form_state(const QString& written_path, QWidget& form) {
    const QPoint corner = restore(form, SavedState{written_path}).value_or(QPoint{0, 0});
    form.move(corner);
    if (auto* dialog = dynamic_cast<ui::Dialog*>(&form)) dialog->place_at(corner);
}

void format_edits_by_name(QWidget& form) {
    for (QWidget* control : controls_of(form)) {
        if (auto* edit = exactly<ui::Edit>(control)) format_edit(*edit);
    }
}

}  // namespace common
