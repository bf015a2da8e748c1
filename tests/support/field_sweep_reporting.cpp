#include "support/field_sweep_parts.h"

#include <gtest/gtest.h>

#include <iostream>

namespace test::sweep {

using namespace Qt::StringLiterals;

QString Failure::brief(const QString& text) {
    constexpr int longest = 40;
    return text.size() <= longest ? text : text.left(longest) + QString{"… (%1 characters)"}.arg(text.size());
}

QString Failure::line(const QString& program) const {
    return QStringList{program,
                       page,
                       (caption.isEmpty() ? u"(no caption)"_s : caption) + " (" + name + ')',
                       "value " + value,
                       "shown once left: " + brief(shown),
                       "shown after: " + brief(after),
                       "message: " + message,
                       "stored: " + stored,
                       what + (to_mend.isEmpty() ? QString{} : " [to mend: " + to_mend + ']')}
        .join(u" | "_s);
}

QStringList failed_lines(const std::vector<Failure>& failures, const QString& program) {
    QStringList failed;
    QStringList to_mend;
    for (const Failure& failure : failures) (failure.to_mend.isEmpty() ? failed : to_mend) << failure.line(program);
    if (!to_mend.isEmpty()) std::cout << "still to mend:\n" << to_mend.join('\n').toStdString() << '\n';
    return failed;
}

void report_failed(const QStringList& failed) {
    if (!failed.isEmpty()) ADD_FAILURE() << failed.size() << " failures:\n" << failed.join('\n').toStdString();
}

std::vector<Driver::Message> boxes_of(std::vector<Driver::Message> met) {
    std::erase_if(met, [](const Driver::Message& message) { return !message.is_message(); });
    return met;
}

QString said(const std::vector<Driver::Message>& messages) {
    QStringList texts;
    for (const auto& message : messages) texts << message.title + ": " + QString{message.text}.replace('\n', ' ');
    return texts.join(u" / "_s);
}

QString changed_rows(const QStringList& before, const QStringList& after) {
    QStringList changed;
    for (const QString& row : after) {
        if (!before.contains(row)) changed << row;
    }
    for (const QString& row : before) {
        if (!after.contains(row)) changed << "gone " + row;
    }
    return changed.join(u"; "_s).left(300);
}

}  // namespace test::sweep
