#pragma once

#include "salesassist/screens/desk.h"

// The papers of the customer on screen. Each command asks for the printer first.
namespace salesassist {

/// The sheet of the plan that belongs to this tab.
void print_page(Desk& desk, const ui::Page& page);
void print_whole_plan(Desk& desk);
/// Brings dates and payments up to date on the tab 工程と資金, which stays on screen.
void print_contract(Desk& desk);

}  // namespace salesassist
