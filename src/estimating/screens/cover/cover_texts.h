#pragma once

#include <array>
#include <vector>

#include "common/store/staff.h"
#include "estimating/rules/cover.h"
#include "estimating/screens/desk.h"
#include "platform/ui/edit.h"

namespace estimating {

/// The texts of the cover. Each can be typed, or picked with Enter while it is empty or with a double click, and is
/// cut to the width that it is printed in.
class CoverTexts {
public:
    explicit CoverTexts(Desk& desk);

    void show(const Cover& cover);
    void read_into(Cover& cover);
    void show_job(const QString& job_name, const QString& customer_name, int customer_code);
    void show_hints(bool shown);

    /// From 1 to 26, as the columns are numbered.
    ui::Edit* memo(int number) const { return memos_[number - 1]; }

    ui::Edit* customer = nullptr;
    ui::Edit* job = nullptr;
    ui::Edit* site = nullptr;
    ui::Edit* validity = nullptr;
    ui::Edit* salesperson = nullptr;
    ui::Edit* estimator = nullptr;

private:
    struct Field {
        ui::Edit* edit;
        int pixels;
        QString hint;
        bool has_tool_tip;
    };

    ui::Edit* add(const QString& name, int pixels, const QString& hint, bool has_tool_tip = true);
    void add_memos();
    void cut_texts();
    void pick_customer();
    void pick_job_name();
    void pick_phrase(ui::Edit* edit, int category, const QWidget* anchor);
    void watch_staff(ui::Edit* name, int& code, common::Role role);

    Desk& desk_;
    std::vector<Field> fields_;
    std::array<ui::Edit*, Cover::memo_count> memos_{};
    int customer_code_ = 0;
    int salesperson_code_ = 0;
    int estimator_code_ = 0;
};

}  // namespace estimating
