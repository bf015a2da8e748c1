#include "platform/ui/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include "platform/system/paths.h"
#include "platform/ui/buttons.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/look.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

class MessageDialog : public Dialog {
public:
    /// With a default answer the message is a question. The details come below the message, small and grey.
    MessageDialog(const QString& title, QString message, std::optional<Default> answer, const QString& details = {})
        : Dialog{"MASSAGE_FORM", title} {
        using namespace layout;
        setWindowFlag(Qt::WindowStaysOnTopHint);
        set_background(this, colors::window);

        auto* label = new Label{"LABEL", message.remove('\r')};
        label->setFont(ui::font(gothic, message_look::text_size));
        auto* detail = new Label{"DETAILS", details.trimmed(), colors::gray};
        detail->setFont(ui::font(gothic, 12));
        detail->setWordWrap(true);
        detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detail->setVisible(!detail->text().isEmpty());
        auto* yes = new Button{"BitBtn1", answer ? "はい &Y" : "ＯＫ", [this] { accept(); }};
        auto* no = cancel_button("BitBtn2", "いいえ &N");
        for (Button* button : {yes, no}) button->setFixedSize(message_look::button_width, message_look::button_height);
        if (!answer) no->hide();
        set_cancel_button(no);
        Column{Grow{label}, detail, Row{stretch, yes, no, stretch}.spacing(4)}.fill(this, margin);
        fit(*label, *detail);
        give_frame(*this);

        Button* first = answer == Default::no ? no : yes;
        first->setDefault(true);
        first->set_focus();
    }

private:
    static constexpr int margin = message_look::margin;
    static constexpr int narrowest = 296;
    static constexpr int widest_text = 900;
    static constexpr int line_height = 22;
    static constexpr int detail_gap = 16;
    static constexpr int title_bar = 40;

    void fit(Label& label, Label& details) {
        const int text_width = std::min(label.sizeHint().width(), widest_text);
        label.setWordWrap(label.sizeHint().width() > widest_text);
        const int lines = label.wordWrap() ? label.heightForWidth(text_width) / label.fontMetrics().height() + 1
                                           : static_cast<int>(label.text().count('\n')) + 1;
        const int width = std::max(text_width + 2 * margin, narrowest);
        const int details_height = details.isVisible() ? details.heightForWidth(width - 2 * margin) + detail_gap : 0;
        // A message of several lines takes more than its share of the height, which would cut the details short.
        const int needed = layout()->totalHeightForWidth(width);
        const int height = std::max(lines * line_height + 120 + details_height, needed);
        // A long list, such as the lines that an import refused, scrolls, so that the whole box and its button stay
        // on the screen.
        const int room = screen()->availableGeometry().height() - title_bar;
        if (height <= room) return setFixedSize(width, height);
        auto* scrolled = new QScrollArea;
        scrolled->setFrameShape(QFrame::NoFrame);
        scrolled->setFocusPolicy(Qt::NoFocus);
        scrolled->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrolled->setWidgetResizable(true);
        delete layout()->replaceWidget(&label, scrolled);
        scrolled->setWidget(&label);
        label.setAutoFillBackground(false);
        scrolled->viewport()->setAutoFillBackground(false);
        setFixedSize(width + scrolled->verticalScrollBar()->sizeHint().width(), room);
    }
};

std::optional<QString> run_file_dialog(QFileDialog& dialog) {
    // Qt's own sizes cut the sizes, kinds and dates of the files short.
    constexpr QSize roomy{900, 560};
    dialog.resize(roomy.boundedTo(dialog.screen()->availableSize()));
    if (auto* details = dialog.findChild<QTreeView*>()) {
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // What comes next, reading or writing the file, holds up the events.
    if (QWidget* owner = dialog.parentWidget()) show_uncovered(*owner->window());
    if (!chosen) return std::nullopt;
    return dialog.selectedFiles().first();
}

QString start_folder(const QString& folder) {
    return folder.isEmpty() ? sys::program_folder() : sys::resolve(folder);
}

}  // namespace

void inform(const QString& message) {
    MessageDialog{"確認", message, std::nullopt}.run();
}

void inform_afterwards(const QString& message) {
    QTimer::singleShot(0, qApp, [message] {
        QApplication::processEvents();
        inform(message);
    });
}

void show_error(const QString& message) {
    show_failure(message, {});
}

void show_failure(const QString& message, const QString& details) {
    MessageDialog{"エラー", message, std::nullopt, details}.run();
}

bool confirm(const QString& question, Default answer) {
    return MessageDialog{"確認", question, answer}.run();
}

std::optional<QString> choose_file_to_save(const QString& proposed_name, const QString& filter) {
    const QFileInfo proposal{sys::resolve(proposed_name)};
    QFileDialog dialog{front_window(), "名前を付けて保存", proposal.absoluteFilePath(), filter};
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(proposal.suffix());
    return run_file_dialog(dialog);
}

std::optional<QString> choose_file_to_open(const QString& filter, const QString& folder) {
    QFileDialog dialog{front_window(), "開く", start_folder(folder), filter};
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run_file_dialog(dialog);
}

}  // namespace ui
