#pragma once

#include "common/screens/code_field.h"
#include "common/screens/date_field.h"
#include "estimating/rules/cover.h"
#include "estimating/screens/desk.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/label.h"

namespace estimating {

/// What files an estimate: its date and numbers, its office, its status and its lock.
class CoverHead {
public:
    explicit CoverHead(Desk& desk);

    void show(const Cover& cover);
    void read_into(Cover& cover);
    /// The same, to be registered: a date or an office that cannot be stored as shown is refused at its field, and
    /// what is stored is shown.
    void store_into(Cover& cover);
    void show_number(int estimate) { number->set_number(estimate, "#"); }
    /// As the shared database has it. An estimate without a number leaves the box as it is.
    void show_lock();

    common::DateField* const date;
    ui::Edit* const number;
    ui::Edit* const job_number;
    ui::ComboBox* const status;
    ui::ComboBox* const lock;
    ui::Label* const office_label = new ui::Label{"Label134", "支店ＣＤ"};
    common::CodeField* const office;

private:
    common::CodeOptions office_options();
    std::optional<common::CodeWithName> pick_office(QPoint corner);
    void enter_office();
    void color_lock();
    void choose_lock();
    void choose_status();

    Desk& desk_;
};

}  // namespace estimating
