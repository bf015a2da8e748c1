#include "common/screens/program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <optional>

#include "common/screens/main_window.h"
#include "common/store/databases.h"
#include "common/store/login_file.h"
#include "platform/db/work_file.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"
#include "platform/system/single_instance.h"
#include "platform/text/failure.h"
#include "platform/ui/desktop.h"
#include "platform/ui/errors.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_window.h"

namespace common {
namespace {

void bring_to_front(QWidget& main_window) {
    main_window.setWindowState(main_window.windowState() & ~Qt::WindowMinimized);
    main_window.raise();
    if (QWidget* front = ui::front_window()) {
        front->raise();
        front->activateWindow();
    }
}

/// Qt's own dialogs write sizes and dates as the account's locale does, which Qt reads from the environment once. They
/// read Japanese, and the rest of the process keeps the account's locale.
void read_japanese_formats() {
    const bool was_set = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray account = qgetenv("LC_ALL");
    qputenv("LC_ALL", "ja_JP.UTF-8");
    QLocale::system();
    was_set ? qputenv("LC_ALL", account) : qunsetenv("LC_ALL");
}

/// A program started by a path works in the folder of that path as it was typed, so that a link in a program folder
/// keeps to its own office. One started by its bare name works where it was started.
bool enter_program_folder(const QString& started_as) {
    if (started_as.contains(u'/')) QDir::setCurrent(QFileInfo{started_as}.absolutePath());
    if (is_program_folder()) return true;
    ui::inform("このフォルダーからは起動できません。\n" + QDir::toNativeSeparators(sys::program_folder()) +
               "\nプログラムフォルダーから起動してください。");
    return false;
}

void refuse_without_login() {
    ui::inform("ログインしていません。\n営業アシストでログインしてから起動してください。");
}

/// Anybody can write a login file, so only one that the staff master proves lets a program in.
bool admits_login(MainWindow* frame) {
    bool admitted = false;
    if (!frame || !ui::guarded([&] { admitted = login_in_force(frame->shared()).has_value(); })) return false;
    if (!admitted) refuse_without_login();
    return admitted;
}

/// Once, when a work database that the last run left damaged could not be read and was made anew empty.
void tell_of_lost_work(db::MakingWatch& making) {
    if (making.take_lost().isEmpty()) return;
    ui::inform(
        "前回の終了が正常でなかったため、作業中のデータを読み出せませんでした。\n"
        "登録していなかった内容は失われました。もう一度入力してください。");
}

/// A first start on a PC makes the program's work databases as it loads, which takes a while: a bar over the window
/// counts the steps, from the first file made.
class FirstStartBar {
public:
    FirstStartBar(db::MakingWatch& making, int expected_steps) : making_{making}, expected_steps_{expected_steps} {
        making_.listen([this](const QString& file, const QString& made) { count(file, made); });
    }
    FirstStartBar(const FirstStartBar&) = delete;
    FirstStartBar& operator=(const FirstStartBar&) = delete;
    ~FirstStartBar() { making_.listen({}); }

private:
    void count(const QString& file, const QString& made) {
        const QString caption = "作業用のデータベース「" + file + "」を作成しています。";
        if (!window_) {
            window_.emplace("start_progress", "起動");
            window_->appear(caption);
        } else if (made.isEmpty()) {
            window_->set_caption(caption);
        }
        // It hears of a step as it begins. Past the steps expected, the bar stays short of its end.
        window_->bar().set_progress(done_, done_ < expected_steps_ ? expected_steps_ : done_ + 1);
        ++done_;
    }

    db::MakingWatch& making_;
    const int expected_steps_;
    int done_ = 0;
    std::optional<ui::ProgressWindow> window_;
};

}  // namespace

void require_companion(const QString& file) {
    if (sys::program_exists(file)) return;
    throw Failure{"プログラムフォルダーに「" + QFileInfo{sys::resolve_program(file)}.fileName() + "」がありません。"};
}

void start_companion(const QString& file) {
    if (sys::start(file)) return;
    require_companion(file);
    throw Failure{"「" + QFileInfo{sys::resolve_program(file)}.fileName() + "」を起動できません。"};
}

void open_video_manual() {
    const QString address = sys::setting("web_address");
    if (address.isEmpty()) throw Failure{"動画マニュアルのアドレスが設定されていません。\n設定 web_address"};
    if (!sys::start(address)) throw Failure{"動画マニュアルを開けません。\n" + address};
}

QString product_title(const QString& built_in) {
    return sys::read_first_lines("pro_title.inf", 1).value_or(QStringList{}).value(0, built_in);
}

int run_program(int argc, char** argv, const QString& name, const Start& start, int first_start_steps,
                const std::function<std::unique_ptr<ui::Window>()>& make_window) {
    const Login login = start.login;
    // The programs have their own look; loading the desktop's theme would only slow their start.
    QApplication::setDesktopSettingsAware(false);
    read_japanese_formats();
    const QString started_as = QString::fromLocal8Bit(argv[0]);
    const auto application = ui::open_desktop(argc, argv);
    ui::apply_look();
    if (!enter_program_folder(started_as)) return 1;
    if (login == Login::required && !login_file_exists()) {
        refuse_without_login();
        return 1;
    }

    sys::SingleInstance instance{name};
    if (!instance.is_first()) return 1;

    std::unique_ptr<ui::Window> window;
    const bool made = ui::guarded([&] {
        sys::make_folder_path("..\\LOCAL");
        window = make_window();
    });
    if (!made) return 1;
    auto* frame = dynamic_cast<MainWindow*>(window.get());
    if (login == Login::required && !admits_login(frame)) return 1;

    // A work database is made at its first use, as the window loads.
    std::optional<FirstStartBar> first_start;
    if (frame) {
        tell_of_lost_work(frame->making());
        first_start.emplace(frame->making(), first_start_steps);
    }
    instance.on_second_start = [&] { bring_to_front(*window); };
    const bool opened = window->open();
    first_start.reset();
    return opened ? QApplication::exec() : 0;
}

}  // namespace common
