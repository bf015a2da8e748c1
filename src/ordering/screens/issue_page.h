#pragma once

#include <vector>

#include "ordering/screens/desk.h"
#include "ordering/screens/slips/recipient_dialog.h"
#include "ordering/screens/slips/slip_run.h"
#include "ordering/screens/slips/statutory_dialog.h"
#include "ordering/screens/slips/terms_dialog.h"

namespace ordering {

class JobHeader;

/// 発注書発行: the desk from which the job's orders go out as slips.
class IssuePage : public DeskPage {
public:
    IssuePage(Desk& desk, JobHeader& job_header, SlipHeader& header);

    std::vector<ui::PageKey> keys() override;

private:
    void read_orders();
    void share_room();
    void find_trader();
    void export_lines();
    void print();
    void print_marked();
    std::vector<report::Document> papers_of(const Slip& slip) const;

    JobHeader& job_header_;
    SlipHeader* header_;
    SlipRun run_;
    ui::Grid* slip_list_;
    ui::Grid* line_grid_;
    RecipientDialog recipients_{run_};
    StatutoryDialog statutory_{run_};
    TermsDialog terms_;
};

}  // namespace ordering
