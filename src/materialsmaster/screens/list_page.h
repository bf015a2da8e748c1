#pragma once

#include <span>
#include "materialsmaster/screens/desk.h"
#include "platform/system/event.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pages.h"

namespace materialsmaster {

/// A page on which one list is edited. Showing it loads the list afresh.
class ListPage : public ui::Page {
public:
    std::vector<ui::PageKey> keys() override;

    /// The list as the page names it ("部材") when it has changed since it was loaded, or nothing. The lists of the
    /// other pages are loaded afresh before they can be registered.
    QString unregistered_change();
    /// Whether the list may be loaded afresh `by` what the user does: asks first, worded as `asked`, when it has a
    /// change not registered, which would be lost. Where the clipboard outlives the load (`keeps_clipboard`), the
    /// question says that rows cut or copied can still be pasted.
    bool may_replace(const QString& by, const QString& asked, bool keeps_clipboard = false);

protected:
    ListPage(const QString& name, const QString& caption, Desk& desk, WorkList& list, const QString& grid_name,
             std::span<const ui::GridColumn> columns);

    virtual void register_list() = 0;
    /// Those that only this page has. Of a key that the list pages share, the page's own holds.
    virtual std::vector<ui::PageKey> own_keys() = 0;
    /// Whether Shift+F11 and Shift+F12 show as offered here. The first answers on every page all the same.
    virtual bool offers_shift_keys() const { return false; }

    void focus_names();
    /// A click on a row number starts marking rows, and a click elsewhere ends it.
    void mark_rows_by_number();
    void export_list(const QString& master, QString file_name);
    /// With nothing cut or copied, says how rows get there.
    void paste_rows(const QString& advice);

    /// The code and the name of a list's current category, and the ways to another: a navigator and a double click.
    /// Either asks first when the page's list has a change not registered.
    struct CategoryControls {
        QString caption;
        QString code_edit;
        QString name_edit;
        QString navigator;
    };
    ui::layout::Item category_chooser(const CategoryControls& names, CategoryList& list, const QString& code_field,
                                      std::function<bool()> pick, std::function<void()> reload);

    static void report_registered();
    static void warn_of_immediate_change();

    Desk& desk_;
    WorkList& list_;
    ui::Grid* grid_;
};

}  // namespace materialsmaster
