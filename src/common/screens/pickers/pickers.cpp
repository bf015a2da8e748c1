#include "common/screens/pickers/pickers.h"

#include "common/screens/calculator_dialog.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/customer_picker.h"
#include "common/screens/pickers/estimate_line_picker.h"
#include "common/screens/pickers/estimate_picker.h"
#include "common/screens/pickers/import_dialog.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/pickers/materials_picker.h"
#include "common/screens/pickers/office_master.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/staff_picker.h"
#include "common/screens/pickers/tax_rate_dialog.h"
#include "common/screens/pickers/trader_picker.h"

namespace common {

template <typename Kind, typename... Arguments>
Kind& Pickers::kept(const char* name, Arguments&&... arguments) {
    std::unique_ptr<ui::Dialog>& dialog = dialogs_[name];
    if (!dialog) dialog = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
    return static_cast<Kind&>(*dialog);
}

db::Connection& Pickers::local() const {
    if (!local_) throw std::logic_error{"this dialog needs a work database"};
    return *local_;
}

CustomerPicker& Pickers::customer() {
    return kept<CustomerPicker>("customer", shared_, *this);
}

StaffPicker& Pickers::staff() {
    return kept<StaffPicker>("staff", shared_);
}

CodePicker& Pickers::reference() {
    return kept<CodePicker>("reference", shared_, CodePicker::Look::reference);
}

CodePicker& Pickers::choice() {
    return kept<CodePicker>("choice", shared_, CodePicker::Look::choice);
}

TraderPicker& Pickers::trader() {
    return kept<TraderPicker>("trader", shared_, *this);
}

JobPicker& Pickers::job() {
    return kept<JobPicker>("job", shared_, *this);
}

WorkTypePicker& Pickers::work_type() {
    return kept<WorkTypePicker>("work_type", shared_, settings);
}

MajorCategoryPicker& Pickers::major_category() {
    return kept<MajorCategoryPicker>("major_category", shared_);
}

MiddleCategoryPicker& Pickers::middle_category() {
    return kept<MiddleCategoryPicker>("middle_category", shared_, major_category());
}

UnitPicker& Pickers::unit() {
    return kept<UnitPicker>("unit", shared_);
}

EstimatePicker& Pickers::estimate() {
    return kept<EstimatePicker>("estimate", shared_);
}

PhrasePicker& Pickers::phrase() {
    return kept<PhrasePicker>("phrase", shared_, settings);
}

OfficeMaster& Pickers::office_master() {
    return kept<OfficeMaster>("office_master", shared_);
}

TaxRateDialog& Pickers::tax_rates() {
    return kept<TaxRateDialog>("tax_rates", shared_);
}

CalculatorDialog& Pickers::calculator() {
    return kept<CalculatorDialog>("calculator");
}

MaterialsPicker& Pickers::materials() {
    return kept<MaterialsPicker>("materials", shared_, local(), settings);
}

EstimateLinePicker& Pickers::estimate_lines() {
    return kept<EstimateLinePicker>("estimate_lines", shared_, local());
}

ImportDialog& Pickers::import() {
    return kept<ImportDialog>("import", shared_, local());
}

}  // namespace common
