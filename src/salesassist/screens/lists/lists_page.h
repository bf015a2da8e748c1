#pragma once

#include "salesassist/screens/lists/agenda_page.h"
#include "salesassist/screens/lists/board_page.h"
#include "salesassist/screens/lists/customers_page.h"

namespace salesassist {

/// 顧客情報一覧: the three lists. Changing between them loads nothing.
class ListsPage : public ui::Page {
public:
    explicit ListsPage(Desk& desk);

    /// The customer's keys, without papers, and F2 loads the list on screen.
    std::vector<ui::PageKey> keys() override;

    /// The list that is on screen.
    void load();

private:
    Desk& desk_;
    BoardPage* board_;
    CustomersPage* customers_;
    AgendaPage* agenda_;
};

}  // namespace salesassist
