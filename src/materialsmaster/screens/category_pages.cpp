#include "materialsmaster/screens/category_pages.h"

#include <QLayout>
#include <QScopeGuard>
#include "platform/text/failure.h"
#include "platform/ui/fonts.h"
#include "platform/ui/messages.h"

namespace materialsmaster {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 25, .read_only = true, .input = ui::InputMode::closed},
    {.field = "NAME01", .title = "名称", .width = 325, .input = ui::InputMode::hiragana},
};

const QString conversion_warning =
    "過去の見積明細・発注明細も修正変更します。\n\r "
    "変換に時間がかかりますが強制終了しないでください。\n\r "
    "順序の入換などをした際に過去の見積・発注・仕入の工種も変更するように設定できます。\n\r "
    "但し、工種の追加は、対応しますが工種を削除されたりするとデーターに不整合が出ます。\n\r "
    "他のシステムを使用する前に工種マスターを確定させてください？";

const QString conversion_notice = "マスター変換中・・・・・・・・・・・\n時間がかかりますが強制終了しないでください。";

QString numbered(const char* name, int number) {
    return name + QString::number(number);
}

}  // namespace

CategoryPage::CategoryPage(int number, const QString& caption, Desk& desk, CategoryList& list)
    : ListPage{numbered("TabSheet", number), caption, desk, list, numbered("DBGrid", number), columns},
      converts_{new ui::CheckBox{numbered("CheckBox", number), "変更登録時に過去の明細も変換する。", true}},
      notice_{new ui::Label{numbered("Memo", number), conversion_notice, ui::colors::red}} {
    notice_->setFont(ui::font(ui::gothic, 20));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->hide();
    mark_rows_by_number();
}

void CategoryPage::lay_out(const Item& header) {
    Column{Row{header, Space{24}, converts_, stretch}, Grow{grid_}, Grow{notice_}}.fill(this);
}

bool CategoryPage::confirm_registration() {
    list_.view().finish_editing();
    if (past_lines() == PastLines::convert && !ui::confirm(conversion_warning)) return false;
    return ui::confirm(caption() + "マスターを登録しますか？");
}

void CategoryPage::renumber(const std::function<void(const Progress&)>& registration) {
    const auto show_notice = [this](bool shown) {
        grid_->setVisible(!shown);
        notice_->setVisible(shown);
        layout()->activate();
    };
    const auto restore = qScopeGuard([&] {
        show_notice(false);
        grid_->set_focus();
    });
    show_notice(true);
    desk_.with_progress(registration);
}

std::vector<ui::PageKey> CategoryPage::own_keys() {
    return {
        {F6, "切　取", [this] { list_.cut({list_.view().record_number()}); }},
        {F7, "貼　付", [this] { paste_rows("先に切取をしてください。"); }},
        {F10, "ﾌｧｲﾙ出力", [this] { export_list(caption() + "マスター", export_name()); }},
    };
}

MajorsPage::MajorsPage(Desk& desk) : CategoryPage{1, "大項目", desk, desk.majors} {
    lay_out(new ui::Navigator{"DBNavigator4", list_.view(), caption()});
    grid_->on_enter += [this] { grid_->select_column(1); };
    on_show += [this] {
        desk_.load_majors();
        focus_names();
    };
}

void MajorsPage::register_list() {
    // A list that could not be loaded would pass for an emptied one.
    if (!list_.view().is_open()) throw Failure{"大項目が読み込まれていません。"};
    check_major_count(list_.rows());
    ensure_split_codes(desk_.shared);
    if (!confirm_registration()) return;
    renumber([this](const Progress& progress) {
        register_majors(desk_.shared, list_.rows(), past_lines(), progress, desk_.majors.expectation());
    });
    list_.view().close();  // Its codes are the old ones.
    desk_.load_majors();
    report_registered();
}

MiddlesPage::MiddlesPage(Desk& desk) : CategoryPage{2, "中項目", desk, desk.middles} {
    lay_out(category_chooser(
        {"大項目", "DBEdit2", "DBEdit1", "DBNavigator1"}, desk.majors, "BL_KUBUN",
        [this] { return desk_.pick_major(); }, [this] { desk_.load_middles(); }));
    on_show += [this] {
        desk_.load_middles();
        focus_names();
    };
}

void MiddlesPage::register_list() {
    const int major = desk_.majors.code();
    if (major <= 0 || !list_.view().is_open()) throw Failure{"先に大項目を登録してください。"};
    check_middle_count(list_.rows());
    if (!confirm_registration()) return;
    if (past_lines() == PastLines::convert) ensure_split_codes(desk_.shared);
    renumber([&](const Progress& progress) {
        register_middles(desk_.shared, major, list_.rows(), past_lines(), progress, desk_.middles.expectation());
    });
    list_.view().close();  // Its codes are the old ones.
    desk_.middles.forget_clipboard_codes();
    desk_.load_middles();
    report_registered();
}

}  // namespace materialsmaster
