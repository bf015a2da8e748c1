#include "obcustomers/screens/filter_panel.h"

#include "platform/ui/errors.h"

#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/staff_picker.h"
#include "common/store/code_table.h"
#include "platform/ui/layout.h"

namespace obcustomers {
namespace {

using namespace ui::layout;
using common::CodeWithName;

const QString staff_table = "MAS_SYAIN";

const struct {
    const char* label;
    QString table;
    const char* column;
    bool shown = true;
} filters[] = {
    {"営業担当", staff_table, "TANTOU_CD1"},
    {"工事担当", staff_table, "TANTOU_CD3"},
    {"地区", "LOOK_TIKU", "CD_TIKU"},
    {"工事区分", "LOOK_KOUZOU", "KUBUN_03"},
    {"公共区分", "LOOK_KOUMIN", "KUBUN_02", false},
    {"顧客区分", "LOOK_UKEOI", "KU_UKEOI", false},
};

std::optional<CodeWithName> pick_code(common::Pickers& pickers, const common::CodeTable& table, QPoint field) {
    db::Rows codes = table.all();
    std::erase_if(codes, [](const db::Row& row) { return row["CD"].integer() < 0; });
    pickers.reference().place_at(field - QPoint{pickers.reference().width(), 40});
    return pickers.reference().pick(std::move(codes));
}

std::optional<CodeWithName> pick_staff(common::Pickers& pickers, QPoint field) {
    pickers.staff().place_at(field);
    const auto staff = pickers.staff().pick();
    return staff ? std::optional{CodeWithName{staff->CD, staff->NAME}} : std::nullopt;
}

}  // namespace

FilterPanel::FilterPanel(db::Connection& shared, common::Pickers& pickers) {
    std::vector<Item> row;
    for (const auto& filter : filters) {
        const std::size_t index = fields_.size();
        const common::CodeTable table{shared, filter.table};
        const auto name_of = [table](int code) {
            return code == 0 ? std::nullopt : std::optional{table.name_of(code)};
        };
        const auto pick = [=, this, &pickers, is_staff = filter.table == staff_table] {
            const QPoint place = fields_[index]->mapToGlobal(QPoint{});
            return is_staff ? pick_staff(pickers, place) : pick_code(pickers, table, place);
        };
        auto* field = fields_.emplace_back(
            new common::CodeField{QString{"E_tan_0%1"}.arg(index + 1),
                                  QString{"Edit_name%1"}.arg(index + 1),
                                  {.code_width = 40, .name_width = 110, .name_of = name_of, .pick = pick}});
        field->code_edit->set_tab_stop(false);
        // As the code is typed, whether or not it has a name.
        field->code_edit->on_change += [this] { on_change(); };
        // While it is typed the list follows it quietly; once it is left, a code that is none is refused.
        const auto refuse_no_code = [this] { ui::guarded([this] { check(); }); };
        field->code_edit->on_return += refuse_no_code;
        field->code_edit->on_exit += refuse_no_code;

        if (filter.shown) row.push_back(filter.label);
        if (!filter.shown) field->hide();
        row.push_back(field);
    }
    const auto reset = [this] {
        for (common::CodeField* field : fields_) field->clear();
        on_change();
    };
    row.insert(row.end(), {new ui::ToolButton{"SpeedButton3", "絞　込",
                                              [this] {
                                                  check();
                                                  on_change();
                                              }},
                           new ui::ToolButton{"SpeedButton1", "リセット", reset}, stretch});
    Row{row}.fill(this, 0);
}

std::optional<db::Values> FilterPanel::filter() const {
    try {
        check();
    } catch (const text::Refusal&) {
        return std::nullopt;
    }
    db::Values wanted;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->code() > 0) wanted.push_back({filters[i].column, fields_[i]->code()});
    }
    return wanted;
}

void FilterPanel::check() const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->code_edit->stored_integer(filters[i].label, text::small_code_column);
}

}  // namespace obcustomers
