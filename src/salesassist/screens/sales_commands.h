#pragma once

#include <functional>
#include <memory>

#include "platform/ui/pages.h"
#include "platform/ui/window.h"
#include "salesassist/screens/desk.h"

namespace salesassist {

class BasicsPage;
class ImportDialog;

/// The customer's workflow: calling a customer up, registering, deleting, starting afresh and handing the customer to
/// the archive, with the papers of the plan and the import of customers. Each paper asks for the printer first.
class SalesCommands {
public:
    /// What is being typed on `window` is taken in before a registration or a paper; `basics` holds the name.
    SalesCommands(Desk& desk, ui::Window& window, ui::Pages& pages, BasicsPage& basics);
    ~SalesCommands();

    /// 初期化, after a question: an empty record on 基本情報.
    void reset();
    /// From the customer picker, with the customer's own steps or else the master's.
    void search_customer();
    /// Everything about the customer, in one transaction. Without a name, asks for one.
    void register_customer();
    void delete_customer();
    /// Hands a registered customer to the document archive, where that program is installed.
    void open_archive();
    /// The plan on screen becomes the company's defaults, after a question.
    void register_plan_defaults();

    /// The sheet of the tab on screen; after the printer, nothing for a tab that has none.
    void print_page(const Papers& papers);
    void print_whole_plan(const Papers& papers);
    /// Brings dates and payments up to date on the tab 工程と資金, which stays on screen.
    void print_contract();

    /// From a file that the user chooses.
    void import_customers();

private:
    /// Takes in what is being typed, as leaving the field would.
    void finish_entry();
    /// Meanwhile the field under the caret has its finished text: "1,200" where "1200" is edited.
    void outside_the_field(const std::function<void()>& action);
    void print_plan(const Papers& papers, const std::function<void()>& print);

    Desk& desk_;
    ui::Window& window_;
    ui::Pages& pages_;
    BasicsPage& basics_;
    std::unique_ptr<ImportDialog> import_;
};

}  // namespace salesassist
