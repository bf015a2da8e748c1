#include "schedule/screens/schedule_window.h"

#include "common/screens/focus_rules.h"
#include "common/screens/program.h"
#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"

namespace schedule {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const QString guidance =
    "着工予定・建方開始・完成予定をセットしF・２工程設定ボタンを押すと工程表が自動で作成されます。";

// The tabs' captions until a job or a master names the sections. The master editor starts from names of its own
// (`MasterHeading::sections`), with full-width digits and another fifth section; each screen keeps what it showed.
const SectionNames first_captions{"事前準備",     "基礎工事",        "建方工事",       "設備断熱/外部1",
                                  "PB造作/外部2", "内装･電気/外構1", "仕上造作/外構2", "最終仕上"};

}  // namespace

ScheduleWindow::ScheduleWindow()
    : MainWindow{"工事工程管理 " + common::product_title("HOLVENTA Ver2021"), {1172, 750}} {
    setFont(ui::font(ui::mincho, 16));
    set_contents(Column{header_, hint_, progress_, Grow{pages_}}.spacing(3), 4);
    hint_->set_text(' ' + guidance);
    hint_->setMinimumHeight(20);
    ui::set_background(hint_, ui::colors::window);
    common::install_focus_rules(*this);
    add_sections();
    set_keys();
    add_menus();
    setWindowState(Qt::WindowMaximized);

    header_->number->on_double_click += [this] { commands_.search_job(); };
    header_->number->on_return += [this] { commands_.look_up_job(); };
    commands_.on_method_chosen += [this](const QString& method) { setWindowTitle("工程管理 : " + method); };
    on_show += [this] { start(); };
    unregistered_change = [this] {
        sections_.shown().store_changes();
        QStringList changed;
        if (commands_.has_unregistered_change()) changed << "工程表";
        if (editor_ && editor_->has_unregistered_change()) changed << "工期マスター";
        if (editor_ && editor_->has_unregistered_holidays()) changed << "カレンダー";
        return changed.join("と");
    };
}

void ScheduleWindow::add_sections() {
    for (const int section : building_sections) {
        auto* added = new SectionPage{desk_, section, first_captions[section]};
        pages_->add(added);
        added->set_tab_order();
        added->on_hint += [this](const QString& hint) { hint_->set_text(hint); };
        added->on_grid_exit += [this] { hint_->set_text(guidance); };
    }
    pages_->may_change = [this] {
        sections_.shown().store_changes();
        return true;
    };
}

void ScheduleWindow::set_keys() {
    keys_.set(F1, "Ｈｅｌｐ", open_help);
    keys_.set(
        F2, "工程設定", [this] { commands_.schedule_job(); }, "工期マスターから工程表を作成します。");
    keys_.set(
        F3, "登　録", [this] { commands_.register_job(); }, "工程表を登録します。");
    keys_.set(
        F5, "工事検索", [this] { commands_.search_job(); }, "工事を検索して呼び出します。");
    keys_.set(
        F8, "工程修正", [this] { commands_.revise_from_row(); },
        "任意の行以降の工程を工期マスターの工期で修正します。");
    keys_.set(
        F9, "工期MAS", [this] { (editor_ ? *editor_ : editor_.emplace(desk_)).run(); },
        "工期のマスターとカレンダーを作成します。");
    keys_.set(
        F10, "写真台帳", [this] { commands_.hand_over(); }, "工事写真台帳を開きます。");
    keys_.set(
        F11, "工程印刷", [this] { commands_.print(); }, "工程表を印刷します。");
    keys_.set(
        F12, "終　了", [this] { exit(); }, "システムを終了します。");
    keys_.set(Shift + F5, "工程削除", [this] { commands_.delete_registered(); });
    pages_->show_keys_on(keys_);
}

void ScheduleWindow::add_menus() {
    ui::Menu& file = add_menu("N3", "ファイル");
    file.add("N4", "登録", [this] { commands_.register_job(); });
    file.add("N5", "呼出", [this] { commands_.search_job(); });
    file.add("N6", "終了", [this] { exit(); });
    add_row_menu(*this, "N8", [this](RowCommand command) { sections_.shown().run(command); });
}

void ScheduleWindow::start() {
    // The program ends without its question, though not without saying why.
    if (!ui::guarded([this] {
            shared().connect();
            desk_.local.connect();
        })) {
        return close_unasked();
    }
    header_->start();
    commands_.start();
}

}  // namespace schedule
