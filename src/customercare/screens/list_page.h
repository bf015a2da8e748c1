#pragma once

#include "customercare/screens/entry_page.h"
#include "customercare/screens/staff_field.h"
#include "customercare/store/contact_log.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid.h"

namespace customercare {

/// 受付一覧 and 未処理一覧: the contacts of all customers.
class ListPage : public ui::Page {
public:
    enum class Kind { all, open };

    /// A double click takes a contact to `entry`. An export counts its rows on `progress`.
    ListPage(Desk& desk, Kind kind, EntryPage& entry, ui::ProgressBar& progress);

    /// F2 reads the list, F10 exports it.
    std::vector<ui::PageKey> keys() override;
    void offer_categories();
    void load();
    void close_list() { list_.close(); }

private:
    struct Look;
    ListPage(Desk& desk, Kind kind, EntryPage& entry, ui::ProgressBar& progress, const Look& look);

    /// To a file, counting the rows written.
    void export_list();
    ContactFilter filter();
    /// The query that filled the list.
    db::Query listed_query() const;
    void sort_by(const ui::GridColumn& column);
    ui::CellColors colors_of(const db::Record& contact) const;

    Desk& desk_;
    ui::ProgressBar& progress_;
    const Kind kind_;
    db::Dataset list_{desk_.shared};
    ContactFilter listed_filter_;
    QString listed_order_;
    StaffField* received_by_;
    StaffField* passed_to_;
    ui::ComboBox* category_;
    ui::Grid* grid_;
};

}  // namespace customercare
