// What a cell opens or switches, by double click or by key.
#include <QCursor>

#include "common/screens/calculator_dialog.h"
#include "common/screens/calendar_dialog.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/materials_picker.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/trader_picker.h"
#include "common/store/materials.h"
#include "common/store/pick_list.h"
#include "common/store/traders.h"
#include "estimating/screens/dialogs/account_picker.h"
#include "estimating/screens/dialogs/past_price_dialog.h"
#include "estimating/screens/levels/line_grid.h"
#include "platform/system/clock.h"
#include "platform/text/number.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

constexpr int line_phrases = 102;

/// Puts a dialog's lower right corner at the mouse pointer.
QPoint before_pointer(const QWidget& dialog) {
    return QCursor::pos() - QPoint{dialog.width(), dialog.height()};
}

void take_material(Line& line, const common::MaterialsTake& material) {
    line.NAME01 = material.NAME01;
    line.NAME02 = material.NAME02;
    line.NAME03 = material.NAME03;
    line.TAN = material.TAN;
    line.S_CD = material.S_CD;
    line.S_NAME = material.S_NAME;
    line.KIN_01 = material.KIN_01;
    line.KIN_02 = material.KIN_02;
}

}  // namespace

void LineGrid::take_double_click() {
    if (desk_.edition.read_only) return;
    if (is_under_subtotal()) return ui::inform("小計行の下には明細を作れません。");
    if (!dataset().is_open()) return;
    if (dataset().is_empty()) dataset().append();
    finish_line();
    if (is_in({"E_DATE02", "E_DATE03"})) return switch_date(true);

    const Line current = line();
    if (current.is_locked()) return;
    if (is_in({"KU_TAX"})) {
        switch_tax();
    } else if (is_in_number()) {
        calculate();
    } else if (is_in({"科目"}) && current.KAMOKU < marker::composite) {
        pick_account(before_pointer(desk_.dialogs.account()));
    } else if (is_in({"S_CD", "S_NAME"})) {
        pick_trader();
    } else if (is_in({"№"}) && (current.has_name() || !current.TAN.isEmpty())) {
        pick_material_for_row();
    } else if (is_in({"TAN"})) {
        pick_unit(before_pointer(desk_.pickers.unit()));
    } else if (is_in({"NAME01", "NAME02"}) && !current.has_name() && pick_new_materials()) {
        select_column(selected_index() + 1);
    }
}

void LineGrid::switch_date(bool with_calendar) {
    if (line().KAMOKU >= marker::composite) return;
    const QString field = selected_field();
    std::optional<QDate> date;
    if (dataset()[field].is_null()) {
        date = with_calendar && is_in({"E_DATE03"}) ? common::calendar_of(this).pick(sys::today()) : sys::today();
        if (!date) return;
    }
    dataset().set(field, date);
    dataset().post();
}

void LineGrid::switch_tax() {
    if (line().KAMOKU >= marker::composite || line().KU_TAX < 0) return;
    update_line([](Line& line) {
        const bool exempts = line.KU_TAX == 0;
        line.KU_TAX = exempts ? tax_exempt : 0;
        line.NAME03 = exempts ? "非課税項目" : "";
    });
}

void LineGrid::calculate() {
    const QString field = selected_field();
    finish_line();
    if (refuses_typing(line(), field) || line().reads_as_subtotal()) return;
    const double held = dataset()[field].number();
    QString& formula = desk_.last_formulas[field];
    // The calculator admits what the cell admits when it is typed, and refuses the rest by the column's title.
    const ui::GridColumn& column = selected_column();
    const common::CalculatedField admitted{column.title, column.range.value_or(text::NumberRange{})};
    if (const auto result = desk_.pickers.calculator().calculate(held != 0 ? text::general(held) : formula, admitted)) {
        formula = result->formula;
        const double value = truncated(result->value, field.endsWith("_KAZU") ? 100 : 1);
        const bool fills_both = field == u"J_KAZU" && line().M_KAZU == 0;
        // A result that takes an amount beyond fifteen digits is refused before the line changes at all.
        Line changed = line();
        changed.*figure_of(field) = value;
        if (fills_both) changed.M_KAZU = value;
        check_amounts(changed, field);
        dataset().set(field, value);
        if (fills_both) dataset().set("M_KAZU", value);
        recompute();
    }
    select_column(selected_index() + 1);
}

void LineGrid::pick_account(QPoint corner) {
    AccountPicker& picker = desk_.dialogs.account();
    if (corner.y() < 1) corner.setY(host()->at(0, 50).y());
    picker.place_at(corner);
    if (const auto code = picker.pick()) update_line([&](Line& line) { line.KAMOKU = *code; });
}

void LineGrid::pick_unit(QPoint corner) {
    desk_.pickers.unit().place_at(corner);
    if (const auto unit = desk_.pickers.unit().pick()) update_line([&](Line& line) { line.TAN = *unit; });
}

void LineGrid::pick_trader() {
    if (!common::has_traders(desk_.shared)) return;
    const Line current = line();
    const bool has_work_type = current.BL_KUBUN > 0 && current.BM_KUBUN > 0;
    common::TraderPicker& picker = desk_.pickers.trader();
    picker.set_search_text(current.S_CD > 0 ? QString::number(current.S_CD) : QString{});
    picker.set_work_type(has_work_type ? std::optional{common::work_type_code(current.BL_KUBUN, current.BM_KUBUN)}
                                       : std::nullopt);
    picker.place_at(host()->at(host()->width() - picker.width() - 150, 50));
    if (const auto trader = picker.pick()) edits().set_trader(trader->T_CD, trader->T_NAME03);
}

std::optional<common::MaterialsTake> LineGrid::pick_materials() {
    common::clear_pick_list(desk_.local);
    common::MaterialsPicker& picker = desk_.pickers.materials();
    picker.start_at(categories_.first, categories_.second);
    picker.set_hints_shown(desk_.edition.material_hints && !desk_.explanations_off);
    const QString prices = price_format(desk_.edition.price_unit());
    picker.set_price_formats(prices, prices);
    picker.place_at(host()->at(20, 100));
    return picker.pick();
}

bool LineGrid::pick_new_materials() {
    if (!pick_materials()) return false;
    edits().take_pick_list();
    return true;
}

void LineGrid::pick_material_for_row() {
    using Kind = common::MaterialsTake::Kind;
    const auto take = pick_materials();
    if (!take) return;
    if (take->kind == Kind::major_categories) edits().assign_category(take->NAME01, take->BL_kubun, std::nullopt);
    if (take->kind == Kind::middle_categories) edits().assign_category(take->NAME01, take->BL_kubun, take->BM_kubun);
    if (take->kind == Kind::materials && level_ == Level::detail) {
        update_line([&](Line& line) { take_material(line, *take); });
    }
}

void LineGrid::fill_name(bool from_work_types) {
    if (!is_changeable()) return;
    if (dataset().is_empty()) dataset().append();
    recompute();
    if (line().is_locked()) return;

    if (desk_.edition.names_by_work_type) {
        const auto work_type = desk_.pickers.work_type().pick();
        if (work_type) update_line([&](Line& line) { line.NAME01 = work_type->NAME01; });
        return;
    }
    if (!is_in({"NAME01", "NAME02"}) || !dataset()[selected_field()].text().isEmpty() || line().is_subtotal()) return;
    if (from_work_types) {
        if (is_in({"NAME01"})) pick_work_types();
        return;
    }
    desk_.pickers.phrase().place_at(host()->at(200, 200));
    if (const auto phrase = desk_.pickers.phrase().pick(line_phrases)) {
        update_line([&](Line& line) { (is_in({"NAME01"}) ? line.NAME01 : line.NAME02) = *phrase; });
    }
}

void LineGrid::pick_work_types() {
    desk_.pickers.work_type().place_at(host()->at(300, 80));
    const auto work_types = desk_.pickers.work_type().pick_several();
    for (const common::WorkType& work_type : work_types) {
        update_line([&](Line& line) {
            line.NAME01 = work_type.NAME01;
            line.BL_KUBUN = work_type.CD % 100;
            line.BM_KUBUN = 0;
            line.TAN = "式";
        });
        if (work_types.size() > 1) dataset().append();
    }
}

void LineGrid::take_past_price() {
    if (!is_changeable()) return;
    finish_line();
    const Line current = line();
    if (current.KAMOKU >= marker::has_details) return ui::inform("選択された行は工種の行です。");
    PastPriceDialog& dialog = desk_.dialogs.past_price();
    // The dialog is not seen before it has its list, so the first search counts on the window's bar. A search that
    // fails is shown and leaves the list closed, and the dialog still opens: the other lines may yet be searched.
    ui::guarded([&] {
        desk_.with_progress(
            [&](const Progress& progress) { dialog.search_for(current.NAME01, current.NAME02, progress); });
    });
    const auto past = dialog.pick();
    if (!past || current.is_locked() || (past->T_NAME01.isEmpty() && past->T_NAME02.isEmpty())) return;
    update_line([&](Line& line) {
        line.NAME01 = past->T_NAME01;
        line.NAME02 = past->T_NAME02;
        line.TAN = past->TAN;
        line.KIN_01 = past->KIN_01;
        line.KIN_02 = past->KIN_02;
    });
}

}  // namespace estimating
