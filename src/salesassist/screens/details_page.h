#pragma once

#include "salesassist/screens/record_page.h"

namespace salesassist {

/// 詳細情報: the land, remarks, and the budget from which the funding plan starts.
class DetailsPage : public RecordPage {
public:
    explicit DetailsPage(Desk& desk);

private:
    ui::layout::Item land();
    ui::layout::Item remarks();
    ui::Panel* budget();
};

}  // namespace salesassist
