#include "estimating/screens/views.h"

#include <array>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_layout_file.h"

namespace estimating {
namespace {

using ui::Align;
using ui::GridColumn;

const QString marker_file = "対面モード.txt";
constexpr const char* layout_files[] = {"DbgridA.frm", "DbgridB.frm", "DbgridC.frm"};
constexpr const char* captions[] = {"→見積", "→見実", "→実行"};
// Each names the view that the caption beside it brings.
constexpr const char* hints[] = {"見積書に画面を切り替えます。", "見積と実行予算を並べた画面に切り替えます。",
                                 "実行予算書に画面を切り替えます。"};
constexpr int grey = 0x00F7F7F7;

GridColumn typed(const char* field, const char* title, int width, Align align = Align::left) {
    return {.field = field,
            .title = title,
            .width = width,
            .align = align,
            .input = align == Align::right ? ui::InputMode::closed : ui::InputMode::open,
            .font_family = ui::mincho,
            .font_points = 12};
}

GridColumn number(const char* field, const char* title, int width) {
    return typed(field, title, width, Align::right);
}

GridColumn shown(const char* field, const char* title, int width, Align align, int color = GridColumn::no_color) {
    GridColumn column = typed(field, title, width, align);
    column.read_only = true;
    column.input = ui::InputMode::closed;
    column.color = color;
    return column;
}

GridColumn small(GridColumn column) {
    column.font_points = 10;
    return column;
}

GridColumn long_list(GridColumn column, bool read_only) {
    column.drop_down_rows = 20;
    column.read_only = read_only;
    return column;
}

std::array<ui::GridColumns, 3> own_columns() {
    const GridColumn remark = typed("NAME03", "備考", 102);
    const GridColumn price = number("KIN_02", "単 価", 112);
    const GridColumn cost = number("KIN_01", "原 価", 112);
    const GridColumn budget = shown("実行金額", "実行予算", 114, Align::right, grey);
    const GridColumn trader_code = shown("S_CD", "ＣＤ", 40, Align::right);
    const GridColumn trader = long_list(shown("S_NAME", "発注先名", 120, Align::left, grey), true);
    const auto unit = [](int width) { return small(typed("TAN", "単位", width, Align::center)); };
    return {{
        {number("M_KAZU", "数   量", 80), unit(40), price, shown("見積金額", "金 額", 114, Align::right), remark},
        {number("M_KAZU", "数   量", 76), unit(36), price, shown("見積金額", "見積金額", 114, Align::right, grey),
         number("J_KAZU", "実行数量", 76), cost, budget, remark, shown("粗利益", "粗利", 102, Align::right, grey),
         shown("利益率", "利益率", 60, Align::right, grey),
         long_list(shown("科目", "科目", 40, Align::center, grey), false), trader_code, trader},
        {number("J_KAZU", "数   量", 80), unit(40), cost, budget, remark, trader_code, trader},
    }};
}

void write_layouts(const Edition& edition) {
    auto file = std::begin(layout_files);
    for (ui::GridColumns& columns : own_columns()) {
        columns.insert(columns.begin(), {small(shown("№", "№", 23, Align::right)), typed("NAME01", "名   称", 325),
                                         typed("NAME02", "摘   要", 325)});
        if (!edition.read_only) {
            columns.push_back(shown("E_DATE02", "確認", 43, Align::center, grey));
            columns.push_back(shown("E_DATE03", "変更", 43, Align::center, grey));
        }
        if (edition.tax_column) columns.push_back(shown("KU_TAX", "税区分", 54, Align::left));
        for (GridColumn& column : columns) column.read_only |= edition.read_only;
        ui::write_grid_layout(*file++, columns);
    }
}

bool remove_marker() {
    try {
        sys::remove_file(marker_file);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

void Views::start() {
    write_layouts(edition_);
    // While a marker stays, the materials picker hides its costs, and so must everything else.
    locked_ = !remove_marker() || edition_.costs_locked;
    show(edition_.by_job_number && !locked_ ? View::combined : View::estimate);
}

void Views::show(View view) {
    shown_ = view;
    next_ = view == View::estimate ? View::cost : view == View::cost ? View::combined : View::estimate;
    line_panels_ = shows_costs();
    on_layout(layout_files[static_cast<int>(view)]);
    on_change();
}

Views::View Views::coming() const {
    return next_ == View::cost && edition_.read_only ? View::combined : next_;
}

void Views::show_next() {
    if (costs_allowed()) show(coming());
}

void Views::switch_face_to_face() {
    if (locked_) return;
    if (face_to_face_) {
        sys::remove_file(marker_file);
        face_to_face_ = false;
        line_panels_ = true;
        next_ = View::cost;
        on_change();
    } else {
        sys::write_lines(marker_file, {"1"});
        face_to_face_ = true;
        show(View::estimate);
    }
}

QString Views::caption() const {
    return captions[static_cast<int>(next_)];
}

QString Views::hint() const {
    return hints[static_cast<int>(coming())];
}

}  // namespace estimating
