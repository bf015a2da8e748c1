#pragma once

#include "estimating/screens/cover/cover_page.h"
#include "estimating/screens/desk.h"
#include "estimating/screens/levels/level_page.h"

namespace estimating {

/// The commands that work on the estimate as a whole. `page` is the level page shown, and null on the cover.
class EstimateCommands {
public:
    EstimateCommands(Desk& desk, CoverPage& cover) : desk_{desk}, cover_{cover} {}

    /// Before the window shows: the shared tables that the database lacks, and the edition that the program's `title`
    /// and the company make.
    void choose_edition(const QString& title);
    /// At the start, before the pages load: the work tables, and today's tax rate.
    void prepare();
    /// Shows the estimate as the last run left it; the edition that says so then marks the company as the housing
    /// variant.
    void resume();
    /// At the end, after a start that went through: the estimate on screen is kept for the next start.
    void finish();
    void start_new();
    void recall();
    /// Does nothing for a number that no estimate has.
    void load(int number);

    /// Returns whether it was registered.
    bool register_estimate(LevelPage* page);
    bool register_as_new(LevelPage* page);
    void print(LevelPage* page);

    void change_rates(LevelPage* page);
    void clear_confirmation_dates();
    void clear_change_dates(LevelPage* page);

private:
    /// The cover with the sums of all that has been entered so far.
    Cover complete_cover(LevelPage* page);
    bool write(Cover cover);
    /// Returns whether the estimate on screen may go.
    bool offer_registration();
    bool has_job_name(const Cover& cover);
    void load_template(int number);

    Desk& desk_;
    CoverPage& cover_;
    /// The cover shows the estimate, which the end keeps.
    bool resumed_ = false;
};

}  // namespace estimating
