#pragma once

#include <optional>

#include "salesassist/screens/desk.h"

// The papers of the customer on screen. Each command asks for the printer first.
namespace salesassist {

/// The sheet of the tab on screen; after the printer, nothing for a tab that has none.
void print_page(Desk& desk, std::optional<PlanSheet> sheet);
void print_whole_plan(Desk& desk);
/// Brings dates and payments up to date on the tab 工程と資金, which stays on screen.
void print_contract(Desk& desk);

}  // namespace salesassist
