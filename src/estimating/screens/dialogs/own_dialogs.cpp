#include "estimating/screens/dialogs/own_dialogs.h"

#include "estimating/screens/dialogs/account_picker.h"
#include "estimating/screens/dialogs/past_price_dialog.h"
#include "estimating/screens/dialogs/rate_dialog.h"
#include "estimating/screens/dialogs/recall_dialog.h"

namespace estimating {
namespace {

template <typename Dialog>
Dialog& kept(std::unique_ptr<Dialog>& dialog, auto&... arguments) {
    if (!dialog) dialog = std::make_unique<Dialog>(arguments...);
    return *dialog;
}

}  // namespace

OwnDialogs::OwnDialogs(db::Connection& shared, db::Connection& local) : shared_{shared}, local_{local} {}

OwnDialogs::~OwnDialogs() = default;

AccountPicker& OwnDialogs::account() {
    return kept(account_, shared_);
}

PastPriceDialog& OwnDialogs::past_price() {
    return kept(past_price_, shared_);
}

RateDialog& OwnDialogs::rate() {
    return kept(rate_);
}

RecallDialog& OwnDialogs::recall() {
    return kept(recall_, shared_, local_);
}

}  // namespace estimating
