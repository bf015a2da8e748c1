#pragma once

#include <map>
#include <memory>
#include <string>

#include "common/screens/pickers/picker_settings.h"
#include "platform/db/connection.h"
#include "platform/ui/dialog.h"

namespace common {

class CalculatorDialog;
class CodePicker;
class CustomerPicker;
class EstimateLinePicker;
class EstimatePicker;
class ImportDialog;
class JobPicker;
class MajorCategoryPicker;
class MaterialsPicker;
class MiddleCategoryPicker;
class OfficeMaster;
class PhrasePicker;
class StaffPicker;
class TaxRateDialog;
class TraderPicker;
class UnitPicker;
class WorkTypePicker;

/// The dialogs that the programs share. Each is made at its first use and then kept, so it remembers its contents:
///
///     if (const auto customer = pickers.customer().pick()) ...
///
/// A dialog is centred on the window in front, unless `place_at` comes first.
class Pickers {
public:
    /// The three dialogs that fill the pick list need the program's work database.
    explicit Pickers(db::Connection& shared, db::Connection* local = nullptr) : shared_{shared}, local_{local} {}

    PickerSettings settings;

    CustomerPicker& customer();
    StaffPicker& staff();
    CodePicker& reference();
    CodePicker& choice();
    TraderPicker& trader();
    JobPicker& job();
    WorkTypePicker& work_type();
    MajorCategoryPicker& major_category();
    MiddleCategoryPicker& middle_category();
    UnitPicker& unit();
    EstimatePicker& estimate();
    PhrasePicker& phrase();
    OfficeMaster& office_master();
    TaxRateDialog& tax_rates();
    CalculatorDialog& calculator();

    MaterialsPicker& materials();
    EstimateLinePicker& estimate_lines();
    ImportDialog& import();

private:
    template <typename Kind, typename... Arguments>
    Kind& kept(const char* name, Arguments&&... arguments);
    db::Connection& local() const;

    db::Connection& shared_;
    db::Connection* local_;
    std::map<std::string, std::unique_ptr<ui::Dialog>> dialogs_;
};

}  // namespace common
