#include "platform/report/recorder.h"

#include <stdexcept>
#include <utility>

#include "platform/report/painting.h"
#include "platform/text/failure.h"

namespace report {
namespace {

Recorder* innermost = nullptr;

}  // namespace

Recorder::Recorder() : outer_{std::exchange(innermost, this)} {}

Recorder::~Recorder() {
    innermost = outer_;
}

Recorder* Recorder::active() {
    return innermost;
}

const Document& Recorder::last() const {
    if (jobs.empty()) throw std::logic_error{"nothing was previewed or printed"};
    return jobs.back().document;
}

bool Recorder::choose_printer() {
    ++printer_dialogs;
    if (answer) choice_ = *answer;
    return answer.has_value();
}

bool Recorder::receive(Document document, Route route) {
    if (route == Route::printer && printer_fails_after && jobs.size() >= *printer_fails_after) {
        throw Failure{"印刷できませんでした。"};
    }
    if (paints) (void)to_pdf(document);
    jobs.push_back({std::move(document), route, choice_});
    return true;
}

}  // namespace report
