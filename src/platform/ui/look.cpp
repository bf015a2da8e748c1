#include "platform/ui/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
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

constexpr QColor frame_color{96, 108, 124};
constexpr int frame_width = 2;

/// Lies over the whole window and paints only its edge.
class Frame : public QWidget {
public:
    explicit Frame(QWidget& window) : QWidget{&window} {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        window.installEventFilter(this);
        fit();
        show();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) fit();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        painter.setPen(QPen{frame_color, frame_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin});
        painter.drawRect(
            QRectF{rect()}.adjusted(frame_width / 2.0, frame_width / 2.0, -frame_width / 2.0, -frame_width / 2.0));
    }

private:
    void fit() {
        setGeometry(parentWidget()->rect());
        raise();
    }
};

/// The captions of the suite's own messages, in place of Qt's "はい(&Y)" and its kind.
QString caption_of(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes: return "はい &Y";
        case QMessageBox::No: return "いいえ &N";
        case QMessageBox::Ok: return "ＯＫ";
        case QMessageBox::Cancel: return "キャンセル";
        default: return {};
    }
}

/// Gives the questions that Qt asks by itself, such as whether to replace a file, the look of the suite's messages.
class QuestionLook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(receiver);
        if (!box || box->property(restyled).toBool()) return false;
        box->setProperty(restyled, true);
        box->setIcon(QMessageBox::NoIcon);
        set_background(box, colors::window);
        if (auto* text = box->findChild<QLabel*>("qt_msgbox_label"))
            text->setFont(font(gothic, message_look::text_size));
        for (QAbstractButton* button : box->buttons()) {
            if (const QString caption = caption_of(box->standardButton(button)); !caption.isEmpty()) {
                button->setText(caption);
            }
            button->setFixedSize(message_look::button_width, message_look::button_height);
        }
        if (QLayout* layout = box->layout()) {
            layout->setContentsMargins(message_look::margin, message_look::margin, message_look::margin,
                                       message_look::margin);
            layout->invalidate();  // The box takes its size from the layout as it is shown.
        }
        give_frame(*box);
        return false;
    }

private:
    static constexpr const char* restyled = "holventa_look";
};

}  // namespace

void give_frame(QWidget& window) {
    constexpr const char* framed = "holventa_frame";
    if (window.property(framed).toBool()) return;
    window.setProperty(framed, true);
    new Frame{window};
}

void apply_look() {
    QApplication::setStyle(new OfficeStyle);
    QApplication::setPalette(light_palette());
    QToolTip::setPalette(light_palette());
    install_fonts();
    QApplication::setFont(caption_font());
    // A form that names a font gives it to its fields all the same: a class's font yields to a parent's own.
    for (const char* data : {"QLineEdit", "QAbstractSpinBox", "QComboBox", "QTextEdit", "QPlainTextEdit"})
        QApplication::setFont(data_font(caption_font().pixelSize()), data);

    QLocale::setDefault(QLocale{QLocale::Japanese, QLocale::Japan});
    auto* japanese = new QTranslator{qApp};
    if (japanese->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(japanese);
    }
    qApp->installEventFilter(new QuestionLook{qApp});
}

}  // namespace ui
