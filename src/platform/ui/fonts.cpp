#include "platform/ui/fonts.h"

#include <QStringList>

namespace ui {

void install_fonts() {
    if (!QFont::substitutes(gothic).isEmpty()) return;
    QFont::insertSubstitution(gothic, "IPAGothic");
    QFont::insertSubstitution(p_gothic, "IPAPGothic");
    QFont::insertSubstitution(mincho, "IPAMincho");
    QFont::insertSubstitution(p_mincho, "IPAPMincho");
}

QFont font(const QString& family, int pixel_size, bool bold) {
    QFont result{family};
    result.setPixelSize(pixel_size);
    result.setBold(bold);
    return result;
}

QFont data_font(int pixel_size) {
    return font(data_family, pixel_size);
}

QFont caption_font() {
    return font(gothic, 14);
}

}  // namespace ui
