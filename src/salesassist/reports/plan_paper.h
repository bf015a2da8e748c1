#pragma once

#include "platform/report/report.h"
#include "salesassist/rules/funding/plan.h"

// What the sheets of the funding plan and the contract have in common.
namespace salesassist::paper {

inline constexpr QColor green{0, 128, 0};
inline constexpr QColor dark_green{0, 64, 0};
inline constexpr QColor pale_green{0xE9, 0xF3, 0xE6};

/// A landscape page in a green frame, with the title and the name line in `title`. The rest is drawn onto that.
report::Form plan_form(const QString& name, const QString& title, const QString& name_line);

report::TableStyle green_rules(double row_height_mm);
/// Captions on a pale ground: one beside its value, and one over a table.
report::Cell caption(const QString& text);
report::Cell head(const QString& text);

/// A figure at the right of its cell. The unit is printed also without a figure, as on a blank form.
report::Cell figure(const QString& text, const QString& unit);

/// Draws a caption that has wide gaps, and writes the values into the last of them.
void fill_blanks(report::Band& band, double x, double y, const QString& caption, const QStringList& values);

QStringList texts_of(const funding::Sheet& sheet, const QStringList& names);
QString formatted(const funding::Sheet& sheet, const QString& name, const QString& pattern);

/// "2024年05月1日", each part as it was typed; nothing unless all three are numbers above 0.
QString typed_date(const text::DateEdits& date);

inline const QString schedule_caveat =
    QStringLiteral("工期・工程は諸官庁手続き・融資業務・お客様のご都合などで変更されることもあります。");

}  // namespace salesassist::paper
