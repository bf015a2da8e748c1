// The page's controls. How it is taken in and follows its parents is in level_page_parents.cpp.
#include "estimating/screens/levels/level_page.h"

#include "platform/ui/bound_edit.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"

namespace estimating {
namespace {

using namespace ui::layout;

struct ControlNames {
    const char* panel;
    const char* line_panel;
    const char* zero_button;
    const char* composite_button = nullptr;
};

constexpr ControlNames control_names[] = {
    {"Pane_02", "Pane_05", "SpeedButton11"},
    {"Pane_03", "Panel24", "SpeedButton10", "SpeedButton3"},
    {"Pane_04", "Panel25", "SpeedButton6", "SpeedButton5"},
};

const QStringList explanation_lines{
    "名称・摘要の列で空白の状態でEnterキー又はダブルクリックで部材選択ウィンドウを開き検索セット出来ます。",
    "名称・摘要の入力文字数は、半角４０文字までです。",
    "名称を半角４０文字以上手入力で入力した場合、摘要が空欄であれば文字数を超えた分を摘要に入力します。",
    "",
    "数量・単価は、ダブルクリック又は、スペースキーを押すと電卓ウィンドウを開き計算結果をセット出来ます。",
    "",
    "単位は、空白の状態でEnterキー又はダブルクリックで単位選択ウィンドウを開き検索セット出来ます。",
    "",
    "備考には、半角20文字までの入力が出来ます。",
    "",
    "確認の列をダブルクリックすると本日日付がセットされ、その行は書き込みが出来なくなります。",
    "再度ダブルクリックで解除出来ます。",
    "",
    "変更の列をダブルクリックすると本日日付がセットされ、その行は書き込みが出来なくなります。",
    "再度ダブルクリックで解除出来ます。（変更見積の印刷が出来ます。）",
    "",
};

struct LineField {
    const char* caption;
    const char* field;
    int width = 0;  ///< Numbers have one; texts share the rest.
};

const std::vector<LineField> line_panel_rows[] = {
    {{"名称", "NAME01"},
     {"見積数量", "M_KAZU", 84},
     {"単価", "KIN_02", 104},
     {"見積金額", "見積金額", 104},
     {"粗利益", "粗利益", 104},
     {"科目", "科目", 48},
     {"備考", "NAME03"}},
    {{"摘要", "NAME02"},
     {"実行数量", "J_KAZU", 84},
     {"原価", "KIN_01", 104},
     {"実行予算", "実行金額", 104},
     {"利益率", "利益率", 104},
     {"単位", "TAN", 48},
     {"発注先名", "S_NAME"}},
};

ui::Edit* total_edit(const QString& name, int width) {
    auto* edit = new ui::Edit{name, {.width = width, .align = ui::Align::right, .read_only = true}};
    edit->setFont(ui::font(ui::mincho, 16));
    return edit;
}

}  // namespace

LevelPage::LevelPage(Desk& desk, EstimateCommands& estimate_commands, Level level)
    : Page{"TabSheet" + QString::number(static_cast<int>(level) + 2), "　" + level_name(level) + "　"},
      desk_{desk},
      estimate_commands_{estimate_commands},
      levels_{desk.levels},
      level_{level} {
    const ControlNames& names = control_names[static_cast<int>(level)];
    auto* head = new ui::Panel{names.panel};
    Column{Row{Grow{make_names()}, Space{12}, make_totals()}, Row{make_parents(), stretch, make_buttons()}}.fill(head,
                                                                                                                 2);
    QWidget* line_panel = make_line_panel();
    Column{head, Grow{grid_}, line_panel}.fill(this, 4);
    make_explanation();

    grid_->dataset().after_post += [this] { show_totals(); };
    grid_->dataset().after_scroll += [this] { show_totals(); };
    desk.on_edition += [this, head] {
        if (desk_.edition.product_colors) ui::set_background(head, ui::colors::inactive_border);
    };
    desk.views.on_change += [this, line_panel] {
        for (QWidget* field : cost_fields_) field->setVisible(desk_.views.shows_costs());
        line_panel->setVisible(desk_.views.shows_line_panels());
        show_keys_again();
    };
}

Item LevelPage::make_buttons() {
    const ControlNames& names = control_names[static_cast<int>(level_)];
    auto* zero_button =
        new ui::ToolButton{names.zero_button, "数量０削除 &0", [this] { commands_.remove_zero_quantities(); },
                           "単位が空白でなく見積数量・実行数量が０の行を削除します。"};
    if (!names.composite_button) return zero_button;
    auto* composite = new ui::ToolButton{names.composite_button, "複合部材"};
    composite->setEnabled(false);
    desk_.on_edition += [this, composite] { composite->setVisible(desk_.edition.composite_buttons); };
    return Row{composite, zero_button};
}

Item LevelPage::make_names() {
    const QString number = QString::number(static_cast<int>(level_) + 2);
    auto* customer = new ui::Edit{"E_TOKUISAKI_NAME" + number, {.read_only = true}};
    auto* job = new ui::Edit{"E_KOUJI_NAME" + number, {.read_only = true}};
    desk_.on_names_change += [customer, job](const QString& customer_name, const QString& job_name) {
        customer->set_text(customer_name);
        job->set_text(job_name);
    };
    return Row{"得意先名", Grow{customer, 2}, "工事名称", Grow{job, 3}};
}

Item LevelPage::make_totals() {
    estimate_ = total_edit(numbered("E_KIN_MITU"), 120);
    cost_ = total_edit(numbered("E_KIN_JITU"), 120);
    profit_ = total_edit(numbered("E_KIN_ARARI"), 112);
    margin_ = total_edit(numbered("E_KIN_RITU"), 76);

    int label_number = static_cast<int>(level_) * 4;
    const auto label = [&](const char* caption) {
        return new ui::Label{QString::asprintf("Label_%02d", ++label_number), caption};
    };
    std::vector<Item> items{label("見積金額"), estimate_};
    cost_fields_ = {label("実行予算"), cost_, label("粗利益"), profit_, label("利益率"), margin_};
    items.insert(items.end(), cost_fields_.begin(), cost_fields_.end());
    return Row{items};
}

QWidget* LevelPage::make_line_panel() {
    const QString name = control_names[static_cast<int>(level_)].line_panel;
    std::vector<Table::Line> lines;
    for (const auto& fields : line_panel_rows) {
        Table::Line& cells = lines.emplace_back();
        for (const auto& [caption, field, width] : fields) {
            const ui::EditOptions options{.width = width, .align = width > 0 ? ui::Align::right : ui::Align::left};
            cells.push_back(caption);
            cells.push_back(
                Grow{new ui::BoundEdit{name + "_" + field, grid_->dataset(), field, options}, width > 0           ? 0
                                                                                              : cells.size() == 1 ? 2
                                                                                                                  : 1});
        }
    }
    auto* panel = new ui::Panel{name};
    Table{lines}.fill(panel, 2);
    return panel;
}

/// It lies over the grid, and makes way as soon as the user turns to that.
void LevelPage::make_explanation() {
    explanation_ = new ui::Memo{numbered("Memo"), {.lines = 16, .wrap = false, .read_only = true, .tab_stop = false}};
    explanation_->setParent(this);
    explanation_->set_lines(explanation_lines);
    explanation_->setFrameShape(QFrame::NoFrame);
    explanation_->hide();
    ui::set_background(explanation_, ui::colors::info);
    ui::set_text_color(explanation_, ui::colors::blue);
    explanation_->on_enter += [this] {
        grid_->set_focus();
        explanation_->hide();
    };
    grid_->on_use += [this] { explanation_->hide(); };
    on_hide += [this] { explanation_->hide(); };
}

void LevelPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    constexpr int explanation_width = 760;
    constexpr int explanation_top = 250;
    explanation_->setGeometry((width() - explanation_width) / 2, explanation_top, explanation_width,
                              explanation_->height());
}

void LevelPage::show_totals() {
    const Amounts total = total_of(levels_.page(level_));
    estimate_->set_number(total.estimate, "#,###");
    cost_->set_number(total.cost, "#,###");
    profit_->set_number(total.profit(), "#,###");
    total.estimate > 0 ? margin_->set_number(total.margin(), "#,##0.00%") : margin_->clear();
}

}  // namespace estimating
