#include "salesassist/screens/funding/sheet_controls.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/text/cp932.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

template <typename Control>
void show_field_in(Control* control, Sheet& sheet) {
    const auto show = [control, &sheet] { control->set_text(QString{sheet.text(control->objectName())}); };
    sheet.on_change(control->objectName()) += show;
    show();
}

}  // namespace

ui::Edit* tie_to(Sheet& sheet, ui::Edit* edit, const Action& on_entry) {
    show_field_in(edit, sheet);
    edit->on_change += [&sheet, edit, on_entry] {
        if (edit->text() == sheet.text(edit->objectName())) return;
        sheet.set_text(edit->objectName(), edit->text());
        if (on_entry) on_entry();
    };
    return edit;
}

ui::CheckBox* tie_to(Sheet& sheet, ui::CheckBox* box, const Action& on_entry) {
    sheet.on_change(box->objectName()) += [&sheet, box] { box->set_checked(sheet.is_ticked(box->objectName())); };
    box->on_change += [&sheet, box, on_entry] {
        if (box->checked() == sheet.is_ticked(box->objectName())) return;
        sheet.set_ticked(box->objectName(), box->checked());
        if (on_entry) on_entry();
    };
    return box;
}

ui::ComboBox* tie_to(Sheet& sheet, ui::ComboBox* combo) {
    const auto show = [&sheet, combo] {
        if (combo->text() != sheet.text(combo->objectName())) combo->set_text(sheet.text(combo->objectName()));
    };
    const auto take = [&sheet, combo] { sheet.set_text(combo->objectName(), combo->text()); };
    sheet.on_change(combo->objectName()) += show;
    combo->on_select += take;
    combo->on_change += take;
    show();
    return combo;
}

ui::Label* tie_to(Sheet& sheet, ui::Label* label) {
    show_field_in(label, sheet);
    return label;
}

QStringList split_at_gaps(const QString& text) {
    static const QRegularExpression blanks{"[ 　]+"};
    constexpr int narrowest_gap = 4;
    QStringList parts;
    qsizetype start = 0;
    for (const QRegularExpressionMatch& gap : blanks.globalMatch(text)) {
        if (text::byte_width(gap.capturedView()) < narrowest_gap) continue;
        parts << text.mid(start, gap.capturedStart() - start);
        start = gap.capturedEnd();
    }
    return parts << text.mid(start);
}

Item fill_in(const QString& text, const std::vector<QWidget*>& controls) {
    const QStringList parts = split_at_gaps(text);
    std::vector<Item> items;
    for (qsizetype i = 0; i < std::max(parts.size(), qsizetype(controls.size())); ++i) {
        if (!parts.value(i).isEmpty()) items.emplace_back(parts[i]);
        if (i < std::ssize(controls)) items.emplace_back(controls[i]);
    }
    items.emplace_back(stretch);
    return Row{items}.spacing(3);
}

Item with_unit(QWidget* control, const QString& unit) {
    return Row{control, unit, stretch}.spacing(3);
}

Item centred(const QString& caption) {
    return Aligned{Qt::AlignCenter, caption};
}

}  // namespace salesassist::funding
