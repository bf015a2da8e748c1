#include "ordering/screens/slips/recipient_dialog.h"

#include "platform/ui/colors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace ordering {

using namespace ui::layout;

RecipientDialog::RecipientDialog(SlipRun& run)
    : Dialog{"Form6", "発注先選択"},
      run_{run},
      grid_{new ui::Grid{"DBGrid1", run.rows, order_columns(true), ui::Grid::Kind::list}} {
    auto* all = new ui::ToolButton{"SpeedButton2", "全選択", [this] { mark_all(true); }};
    auto* none = new ui::ToolButton{"SpeedButton1", "全解除", [this] { mark_all(false); }};
    ui::set_text_color(all, ui::colors::blue);
    ui::set_text_color(none, Qt::magenta);
    Column{
        Row{papers_[0], papers_[1], papers_[2], completion_report_, stretch, all, none, Space{16},
            new ui::Button{"BitBtn1", "OK", [this] { accept(); }}, cancel_button("BitBtn2")},
        new ui::Label{{}, "↓ 一覧をマウスでクリックし選択状態を変更できます。", ui::colors::blue},
        Grow{grid_},
    }
        .fill(this);
    resize(1020, 593);

    grid_->set_row_colors([this](const db::Record& row) {
        return run_.is_marked(row.number()) ? ui::CellColors{ui::colors::info, ui::colors::red} : ui::CellColors{};
    });
    grid_->on_cell_click += [this](const ui::GridColumn&) {
        const int record = run_.rows.record_number();
        if (record > 0) run_.mark(record, !run_.is_marked(record));
        grid_->viewport()->update();
    };
}

bool RecipientDialog::ask() {
    const SlipFormat format = run_.header.format();
    const bool is_set = format == SlipFormat::portrait || format == SlipFormat::landscape;
    for (ui::CheckBox* paper : papers_) {
        paper->setVisible(is_set);
        paper->set_checked(true);
    }
    if (is_set) completion_report_->set_checked(run_.header.completion_report().checked());
    if (format == SlipFormat::settlement) completion_report_->set_checked(false);

    mark_all(false);
    if (!run()) {
        mark_all(false);
        return false;
    }
    run_.header.completion_report().set_checked(completion_report_->checked());
    return true;
}

std::vector<SlipPaper> RecipientDialog::papers() const {
    std::vector<SlipPaper> chosen;
    for (const SlipPaper paper : {SlipPaper::order, SlipPaper::acceptance, SlipPaper::invoice}) {
        if (papers_[static_cast<int>(paper)]->checked()) chosen.push_back(paper);
    }
    return chosen;
}

void RecipientDialog::mark_all(bool marked) {
    for (const db::Record row : run_.rows.records()) run_.mark(row.number(), marked);
    grid_->viewport()->update();
}

}  // namespace ordering
