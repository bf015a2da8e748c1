#pragma once

#include <memory>

#include "platform/db/connection.h"

namespace estimating {

class AccountPicker;
class PastPriceDialog;
class RateDialog;
class RecallDialog;

/// The dialogs of this program that remember their contents. Each is made at its first use.
class OwnDialogs {
public:
    OwnDialogs(db::Connection& shared, db::Connection& local);
    ~OwnDialogs();

    AccountPicker& account();
    PastPriceDialog& past_price();
    RateDialog& rate();
    RecallDialog& recall();

private:
    db::Connection& shared_;
    db::Connection& local_;
    std::unique_ptr<AccountPicker> account_;
    std::unique_ptr<PastPriceDialog> past_price_;
    std::unique_ptr<RateDialog> rate_;
    std::unique_ptr<RecallDialog> recall_;
};

}  // namespace estimating
