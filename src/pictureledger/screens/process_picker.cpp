#include "pictureledger/screens/process_picker.h"

#include "pictureledger/store/processes.h"
#include "platform/ui/layout.h"

namespace pictureledger {
namespace {

using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "CD", .title = "CD", .width = 42, .align = ui::Align::center},
    {.field = "NAME", .title = "工程名", .stretch = true},
};

}  // namespace

ProcessPicker::ProcessPicker(db::Connection& shared) : ListDialog{"Form4", "工事工程", {298, 690}, shared, columns} {
    auto* ok = ok_button("BitBtn2");
    auto* cancel = cancel_button("BitBtn1");
    Column{Row{stretch, cancel, ok}, source_, grid_}.fill(this, 4);
    focus().set_order({grid_, ok, cancel, source_});
    source_->on_change += [this] { open_list(); };
}

std::optional<ProcessPicker::Choice> ProcessPicker::pick(const QString& job) {
    job_ = job;
    open_list();
    if (list_.is_empty()) source_->set_index(work_types);
    grid_->set_focus();
    if (!run()) return std::nullopt;
    if (list_.is_empty()) return Choice{};  // no process at all, so no ledger either

    const int code = list_["CD"].integer();
    if (source_->index() == work_types) return Choice{{code, 0, list_["NAME"].text()}};
    return Choice{{code / 100, code % 100, list_["NAME2"].text()}, list_["NAME"].text()};
}

void ProcessPicker::open_list() {
    source_->index() == schedule ? open_scheduled_processes(list_, job_) : open_work_types(list_);
}

}  // namespace pictureledger
