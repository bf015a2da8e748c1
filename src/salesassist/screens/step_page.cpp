#include "salesassist/screens/step_page.h"

#include "common/screens/calendar_dialog.h"
#include "platform/ui/bound_input.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"
#include "salesassist/screens/row_entry.h"

namespace salesassist {
namespace {

using namespace ui::layout;
using ui::InputMode;

const PerClass<const char*> captions{"営業ステップ C (初回面談)", "営業ステップ B (調査プレゼン)",
                                     "営業ステップ A (クロージング)", "営業ステップ S (契約後)"};

const ui::GridColumn columns[] = {
    {.field = "№", .title = " ", .width = 36, .read_only = true, .input = InputMode::closed},
    {.field = "S_DATE1", .title = "予定", .width = 80, .align = ui::Align::center, .input = InputMode::closed},
    {.field = "E_DATE1", .title = "実施", .width = 80, .align = ui::Align::center, .input = InputMode::closed},
    {.field = "E_KOUTEI_1", .title = "営業タスク", .width = 300, .input = InputMode::hiragana},
    {.field = "E_KOUTEI_2", .title = "項目", .width = 470, .input = InputMode::hiragana, .stretch = true},
};

QString numbered(const char* stem, int number) {
    return stem + QString::number(number);
}

}  // namespace

StepPage::StepPage(Desk& desk, int step_class)
    : Page{numbered("Tab_E0", step_class + 1), captions[step_class]},
      checklist{new ui::Memo{numbered("Memo", step_class + 1), {.read_only = true, .tab_stop = false}}},
      desk_{desk},
      steps_{desk.steps.list(step_class)},
      grid_{new ui::Grid{numbered("DBG_0", step_class + 1), steps_, columns}} {
    auto* task = new ui::BoundInput<ui::Edit>{numbered("DBEdit", 67 + step_class), steps_, "E_KOUTEI_1",
                                              ui::EditOptions{.max_length = 60, .input = InputMode::hiragana}};
    auto* note = new ui::BoundInput<ui::Memo>{numbered("DBMemo", step_class + 1), steps_, "E_KOUTEI_3",
                                              ui::MemoOptions{.max_length = 255}};
    checklist->set_lines(built_in_checklists()[step_class]);
    checklist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    ui::set_background(checklist, ui::colors::info);
    Column{Grow{grid_, 8},
           Grow{Row{Grow{Column{Row{"営業タスク", task}, Grow{Row{Aligned{Qt::AlignTop, "備　　　考"}, note}}}, 3},
                    Grow{checklist, 2}},
                5}}
        .fill(this, 6);

    grid_->set_hint("日付欄をダブルクリックでカレンダーから設定出来ます。");
    grid_->select_field("S_DATE1");
    grid_->set_always_editing(step_class > 0);
    enter_by_rows(*grid_, 1);
    grid_->on_double_click += [this] { pick_date(); };
    grid_->on_column_enter +=
        [this](const ui::GridColumn& column) { grid_->set_always_editing(column.input == InputMode::hiragana); };
    grid_->on_column_exit += [this] {
        steps_.post();
        grid_->set_always_editing(false);
    };
}

void StepPage::pick_date() {
    if (desk_.customer_name().isEmpty()) {
        return ui::inform("お客様をセットしてからタスクの日程を入力します。\n F・５検索ボタンでお客様を呼び出します。");
    }
    const QString field = grid_->selected_field();
    const bool is_plan = field == "S_DATE1";
    if (!is_plan && field != "E_DATE1") return;
    const auto choice = common::calendar_of(this).pick_for_rows(steps_[field].date());
    if (!choice) return;

    desk_.has_typed_change = true;
    if (steps_.is_empty()) steps_.append();
    const int first = steps_.record_number();
    const int last = choice->for_all ? steps_.count() : first;
    for (int number = first; number <= last; ++number) {
        steps_.go_to(number);
        // A plan can be moved as a whole, but what was done keeps its day.
        if (is_plan || !choice->for_all || steps_[field].is_null()) steps_.set(field, choice->date);
    }
    steps_.go_to(first);
}

}  // namespace salesassist
