#include "platform/ui/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QToolTip>
#include <QTranslator>

#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"

namespace ui {
namespace {

class OfficeStyle : public QProxyStyle {
public:
    OfficeStyle() : QProxyStyle{"Fusion"} {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // A list drops down below its box, rather than opening over it like a menu.
        if (hint == SH_ComboBox_Popup) return false;
        // A hint comes at once.
        if (hint == SH_ToolTip_WakeUpDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
};

QPalette light_palette() {
    QPalette palette{colors::button_face, colors::button_face};
    palette.setColor(QPalette::Base, colors::window);
    palette.setColor(QPalette::Highlight, colors::highlight);
    palette.setColor(QPalette::HighlightedText, colors::window);
    palette.setColor(QPalette::ToolTipBase, colors::info);
    palette.setColor(QPalette::ToolTipText, colors::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, colors::button_face);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor{150, 150, 150});
    }
    return palette;
}

}  // namespace

void apply_look() {
    QApplication::setStyle(new OfficeStyle);
    QApplication::setPalette(light_palette());
    QToolTip::setPalette(light_palette());
    install_fonts();
    QApplication::setFont(font(gothic, 14));

    QLocale::setDefault(QLocale{QLocale::Japanese, QLocale::Japan});
    auto* japanese = new QTranslator{qApp};
    if (japanese->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(japanese);
    }
}

}  // namespace ui
