#include "platform/ui/typing.h"

#include <QToolTip>
#include <QWidget>

#include "platform/text/cp932.h"
#include "platform/text/kana.h"
#include "platform/text/lines.h"

namespace ui {

QString admit(const QString& typed, const QString& kept, const TypingLimits& limits, QWidget* field) {
    QString admitted;
    QString refused;
    // Tab moves on from every field, so that only a paste brings one.
    const QString folded =
        text::fold(limits.several_lines ? QString{typed}.replace(u'\t', u' ') : text::one_line(typed));
    for (const QChar character : limits.digits_only || limits.half_width ? text::to_half_width(folded) : folded) {
        if (limits.digits_only && (character < u'0' || character > u'9')) continue;
        // No key types the other controls, such as the vertical tab that a presentation's line break is copied as.
        const bool is_line_break = character == u'\r' || character == u'\n';
        if (character.category() == QChar::Other_Control && !is_line_break) continue;
        (text::is_encodable(QStringView{&character, 1}) ? admitted : refused) += character;
    }
    if (!refused.isEmpty()) {
        QToolTip::showText(field->mapToGlobal(field->rect().bottomLeft()),
                           "「" + refused.left(20) + "」は使用できない文字です。", field);
    }
    if (limits.max_length > 0) admitted.truncate(std::max<qsizetype>(0, limits.max_length - kept.size()));
    if (limits.max_bytes > 0) {
        admitted = text::cut_bytes(admitted, std::max(0, limits.max_bytes - text::byte_width(kept)));
    }
    return admitted;
}

QString admit_change(const QString& before, const QString& after, int& caret, const TypingLimits& limits,
                     QWidget* field) {
    const QString tail = after.mid(caret);
    const qsizetype longest_head = std::min<qsizetype>(caret, before.size() - tail.size());
    qsizetype same = 0;
    while (same < longest_head && before[same] == after[same]) ++same;

    const QString head = after.left(same);
    const QString admitted = admit(after.mid(same, caret - same), head + tail, limits, field);
    caret = static_cast<int>(head.size() + admitted.size());
    return head + admitted + tail;
}

}  // namespace ui
