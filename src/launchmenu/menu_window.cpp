#include "launchmenu/menu_window.h"

#include "common/screens/program.h"
#include "common/store/login_file.h"
#include "platform/system/programs.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace launchmenu {
namespace {

using namespace ui::layout;

struct Entry {
    const char* button;
    const char* caption;
    const char* program;
    const char* hint;
};

const Entry entries[] = {
    {"BitBtn1", "営業アシスト", "salesassist.exe",
     "見込客管理システムを起動します。　営業タスク管理・資金計画を作成できます。"},
    {"BitBtn2", "お客様対応シート", "customercare.exe",
     "お客さまからの応対にお客様情報を確認しながら素早く応対し連絡漏れを防ぎます。"},
    {"BitBtn3", "OB顧客メンテナンス", "obcustomers.exe",
     "完成工事を期間で絞り込み抽出し完成工事チェックシートを発行します。"},
    {"BitBtn9", "仕上表", "finishtable.exe", "CADの積算データーを仕上表に取り込み、自動で見積を作成します。"},
    {"BitBtn4", "見積作成", "estimating.exe", "見積書・実行予算書を作成します。"},
    {"BitBtn18", "見積一覧表", "estimatelist.exe", "見積一覧表を参照します。一覧表から印刷も出来ます。"},
    {"BitBtn16", "工事情報登録", "projectregister.exe", ""},
    {"BitBtn11", "発注システム", "ordering.exe", "発注管理でリアルタイムに工事原価管理をします。"},
    {"BitBtn13", "写真台帳", "pictureledger.exe", "工事写真台帳を作成します。"},
    {"BitBtn12", "工程管理", "schedule.exe", "工事監理の自社マニュアルを作成し工程を管理します。"},
    {"BitBtn5", "工種部材マスター", "materialsmaster.exe", "工種・部材マスターを登録します。"},
    {"BitBtn10", "社員マスター", "staffmaster.exe", "社員を登録し管理権限を設定します。"},
    {"BitBtn6", "仕入先マスター", "suppliermaster.exe", "下請業者の情報を登録します。"},
    {"BitBtn15", "データーメンテナンス", "backuptool.exe", "データーのバックアップレストアをします。"},
    {"BitBtn7", "通信サポート", "remotesupport.exe", "通信サポートを起動します。"},
};

void end_the_day() {
    sys::start("vaultcopy.exe");
    common::remove_login_file();
}

}  // namespace

MenuWindow::MenuWindow() : Window{"Form1", "menu"} {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    std::vector<Item> buttons;
    for (const Entry& entry : entries) {
        buttons.push_back(
            make_button(entry.button, entry.caption, entry.hint, [&entry] { common::start_companion(entry.program); }));
    }
    auto* update = make_button("BitBtn8", "バージョン更新", "購入バージョンの最新プログラムをダウンロードします。", {});
    update->setEnabled(false);
    buttons.insert(
        buttons.end(),
        {
            update,
            make_button("BitBtn19", "動画マニュアル", "HPの動画マニュアルを参照します。", common::open_video_manual),
            make_button("BitBtn17", "閉じる(&C)", "システムを終了します。", [this] { close(); }),
        });

    Column{buttons}.spacing(0).fill(this, 1);
    setFixedSize(234, sizeHint().height());
    on_close += end_the_day;
}

ui::Button* MenuWindow::make_button(const QString& name, const QString& caption, const QString& hint,
                                    std::function<void()> action) {
    auto* button = new ui::Button{name, caption, std::move(action), hint};
    button->setFixedSize(231, 32);
    button->setFont(ui::font(ui::p_gothic, 16));
    ui::set_text_color(button, ui::colors::blue);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    return button;
}

bool MenuWindow::eventFilter(QObject* button, QEvent* event) {
    // The focus follows the mouse, so that Enter presses the button under it.
    if (event->type() == QEvent::MouseMove) static_cast<ui::Button*>(button)->set_focus();
    return false;
}

}  // namespace launchmenu
