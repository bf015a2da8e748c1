#pragma once

#include "materialsmaster/screens/list_page.h"
#include "materialsmaster/store/category_registration.h"
#include "platform/ui/buttons.h"
#include "platform/ui/label.h"

namespace materialsmaster {

/// What the pages of the major and the middle categories share.
class CategoryPage : public ListPage {
public:
    void set_converts_past_lines(bool converts) { converts_->set_checked(converts); }

protected:
    /// `number` is that of the page, and of its grid, check box and notice.
    CategoryPage(int number, const QString& caption, Desk& desk, CategoryList& list);

    void lay_out(const ui::layout::Item& header);
    PastLines past_lines() const { return converts_->checked() ? PastLines::convert : PastLines::keep; }
    /// Returns whether the user wants to go on.
    bool confirm_registration();
    /// Shows the notice in place of the list meanwhile.
    void renumber(const std::function<void(const Progress&)>& registration);
    virtual QString export_name() const = 0;

private:
    std::vector<ui::PageKey> own_keys() override;

    ui::CheckBox* converts_;
    ui::Label* notice_;
};

/// 大項目
class MajorsPage : public CategoryPage {
public:
    explicit MajorsPage(Desk& desk);

private:
    void register_list() override;
    bool offers_shift_keys() const override { return true; }
    QString export_name() const override { return caption(); }
};

/// 中項目: those of the current major category.
class MiddlesPage : public CategoryPage {
public:
    explicit MiddlesPage(Desk& desk);

private:
    void register_list() override;
    QString export_name() const override { return desk_.majors.name(); }
};

}  // namespace materialsmaster
