#include <QAction>

#include "common/screens/program.h"
#include "estimating/screens/estimating_window.h"
#include "platform/ui/menu.h"

namespace estimating {
namespace {

struct EditItem {
    const char* name;
    const char* caption;
    Qt::Key key;
    void (RowCommands::*command)();  ///< Null for the rate change, which also works from the cover.
    const char* hint = "";
};

constexpr EditItem edit_items[] = {
    {"N13", "全行選択", Qt::Key_A, &RowCommands::mark_all_downwards},
    {"N37", "前行コピー", Qt::Key_Z, &RowCommands::copy_previous, "１行前の内容をコピーして挿入貼付けします。"},
    {"Cut1", "切り取り", Qt::Key_X, &RowCommands::cut, "選択された行を切り取ります。"},
    {"Copy1", "コピー", Qt::Key_C, &RowCommands::copy, "選択された行をコピーします。"},
    {"N6", "貼り付け", Qt::Key_V, &RowCommands::paste, "切り取り・コピーで記憶された内容を貼り付けます。"},
    {"N25", "行挿入", Qt::Key_Insert, &RowCommands::insert, "行を挿入します。"},
    {"Delete1", "削除", Qt::Key_Delete, &RowCommands::remove, "行を削除します。"},
    {"N7", "掛け率変更", Qt::Key_K, nullptr, "掛け率計算ウィンドウを開き単価・原価を計算セットします。"},
    {"N4", "小計行　挿入", Qt::Key_S, &RowCommands::insert_subtotal, "小計行を挿入します。"},
};

}  // namespace

void EstimatingWindow::add_file_menu() {
    file_menu_ = &add_menu("File1", "ファイル &F");
    ui::Menu& menu = *file_menu_;
    menu.add(
        "New1", "新規作成", [this] { commands_.start_new(); }, "編集中の見積を消して新規入力状態にします。");
    menu.add(
        "N1", "見積呼出", [this] { commands_.recall(); }, "見積一覧表から見積を呼び出します。");
    menu.addSeparator();
    menu.add(
        "N5", "見積終了", [this] { close(); }, "システムを終了します。");
}

void EstimatingWindow::add_edit_menu() {
    edit_menu_ = &add_menu("MenuItem1", "編集 &C");
    ui::Menu& menu = *edit_menu_;
    for (const EditItem& item : edit_items) {
        const bool with_control = item.key != Qt::Key_Insert;
        const QString keys = (with_control ? "Ctrl+" : "") + QKeySequence{item.key}.toString();
        const auto run = [this, &item] {
            LevelPage* page = level_page();
            if (!item.command) return commands_.change_rates(page);
            if (page) (page->commands().*item.command)();
        };
        QAction* added = menu.add(item.name, item.caption + ('\t' + keys), run, item.hint);
        if (!item.command) rate_item_ = added;
        shortcuts_.push_back({item.key, with_control, added});
    }
    add_menu("Print1", "印刷 &P")
        .add(
            "N2", "見積印刷", [this] { commands_.print(level_page()); }, "見積書・実行予算書を印刷します。");
}

void EstimatingWindow::add_tools_menu() {
    tools_menu_ = &add_menu("He1", "ツール &T");
    ui::Menu& menu = *tools_menu_;
    const auto add_master = [&](const char* name, const char* caption, Companion master) {
        full_edition_items_.push_back(menu.add(
            name, caption, [this, master] { start_companion(master); }, companion_hint(master)));
    };
    takeoff_item_ = menu.add(
        "CAD1", "CAD取込", [this] { start_takeoff(); }, takeoff_hint());
    full_edition_items_.push_back(takeoff_item_);
    add_master("N8", "得意先マスター", Companion::customers);
    add_master("N10", "仕入先マスター", Companion::traders);
    add_master("N3", "部材マスター", Companion::materials);
    add_master("N9", "社員マスター", Companion::staff);
    menu.add(
        "TAX_HENKOU", "税率マスター", [this] { edit_tax_rates(); }, tax_rates_hint);
    menu.addSeparator()->setObjectName("N14");
    composite_masters_item_ = menu.add("N15", "複合部材マスター");
    full_edition_items_.push_back(menu.add("N11", "メンテナンス"));
}

void EstimatingWindow::add_help_menu() {
    help_menu_ = &add_menu("Help1", "ヘルプ &H");
    ui::Menu& menu = *help_menu_;
    menu.add("N26", "見積作成マニュアル参照", [this] { open_manual(); });
    menu.add("N17", "動画マニュアル", common::open_video_manual);
    menu.add("HPQA1", "Q　＆　A　ホームページへ", [this] { start_companion(Companion::questions); });
    menu.add("N12", "通信サポート", [this] { start_companion(Companion::remote_support); });
}

void EstimatingWindow::apply_edition_to_menus() {
    const Edition& edition = desk_.edition;
    for (ui::Menu* menu : {edit_menu_, tools_menu_, help_menu_}) menu->menuAction()->setVisible(!edition.read_only);
    composite_masters_item_->setVisible(!edition.short_cover);
    for (QAction* item : full_edition_items_) item->setVisible(!edition.standard);
}

void EstimatingWindow::enable_menus(const LevelPage* page) {
    file_menu_->setEnabled(!page);
    tools_menu_->setEnabled(true);
    takeoff_item_->setEnabled(!page);
    for (const Shortcut& shortcut : shortcuts_) shortcut.item->setEnabled(page != nullptr);
    rate_item_->setEnabled(!desk_.edition.read_only && (!page || page->level() != Level::detail));
}

}  // namespace estimating
