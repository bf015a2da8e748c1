#pragma once

#include "salesassist/rules/funding/plan.h"

namespace salesassist {

/// Writes the texts on screen as three CSV files into "c:\営業CSV". Programs outside the system read them by line
/// number, so no line is ever left out.
void write_sales_files(const funding::Plan& plan);

}  // namespace salesassist
