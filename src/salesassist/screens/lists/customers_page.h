#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/code_fields.h"
#include "salesassist/store/customer_lists.h"

namespace salesassist {

/// 区分別顧客情報一覧: the customers of a status, with their CSV file and their address labels.
class CustomersPage : public ui::Page {
public:
    explicit CustomersPage(Desk& desk);

    void load();

private:
    /// The filter's code fields with their captions.
    std::vector<std::pair<common::CodeField*, QString>> filter_codes() const;
    /// A code that is none is refused by its caption.
    ListFilter filter() const;
    /// Loads quietly as a code is typed.
    void follow_filter();
    void open(const db::Query& query);
    void sort_by(const ui::GridColumn& column);
    void export_list();
    void print_labels();

    Desk& desk_;
    db::Dataset customers_{desk_.shared};
    ListFilter listed_;                      ///< Of the customers shown.
    std::optional<db::Query> listed_query_;  ///< Their statement, in their order.
    bool descending_ = false;
    ui::Grid* grid_;
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ui::RadioGroup* status_ = new ui::RadioGroup{"RadioGroup2", "営業区分", status_names()};
    common::CodeField* salesperson_ = salesperson_field(desk_, "E_TANTOU_CD2", "ComboBox13");
    common::CodeField* sales_category_ =
        category_field(desk_, "E_KUBUN", "ComboBox14", sales_categories(desk_.shared), Picking::by_double_click);
    common::CodeField* meeting_category_ =
        category_field(desk_, "E_KU_MENDAN2", "ComboBox18", meeting_categories(desk_.shared), Picking::mainly_by_enter);
};

}  // namespace salesassist
