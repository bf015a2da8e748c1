#pragma once

#include <functional>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/function_keys.h"

class QStackedWidget;
class QTabBar;

namespace ui {

class Pages;

/// One tab page.
class Page : public Panel {
public:
    Page(const QString& name, const QString& caption) : Panel{name}, caption_{caption} {}

    Event<> on_show;
    Event<> on_hide;

    /// The function keys that differ from page to page, as this one has them when it shows. While it shows, it may
    /// change them, and no others.
    virtual std::vector<PageKey> keys() { return {}; }

    const QString& caption() const { return caption_; }
    bool is_active() const;
    /// Nothing happens for a page that belongs to no pages.
    void activate();

protected:
    /// Its keys have changed while it shows, such as with the focus: the bar shows them again.
    void show_keys_again();

private:
    friend class Pages;
    QString caption_;
    Pages* pages_ = nullptr;
};

/// Tab pages; Ctrl+Tab and Ctrl+Shift+Tab go through them.
///
/// A change, by the user or by code, goes: the focus leaves the old page, the new page's `on_show`, the old page's
/// `on_hide`. The old page counts as active throughout, and stays so when `on_show` fails. Pages that show their keys
/// show the new page's before all that, and the old page's again when `on_show` fails.
class Pages : public Panel {
public:
    explicit Pages(const QString& name);

    /// Asked before the user changes the page.
    std::function<bool()> may_change;
    /// A page is about to show: what the window does for every page comes before the page's own `on_show`.
    Event<Page&> before_show;
    /// The user has changed the page.
    Event<> on_change;

    /// The first page added is the active one, without any event.
    void add(Page* page);
    Page* active() const { return active_; }
    int active_index() const { return index_of(active_); }
    Page* page(int index) const { return pages_.at(index); }
    int count() const { return static_cast<int>(pages_.size()); }

    /// Nothing happens for the active page. Called during a change, it takes effect after that change.
    void activate(Page* page);

    /// From now on, each page's keys show on `bar` before the page does; the active page's at once. Under them are
    /// the keys that the window gives every page: of a key given by both, the page's holds.
    void show_keys_on(FunctionKeys& bar, std::vector<PageKey> every_page = {});

    void set_caption(Page* page, const QString& caption);
    /// A page without a tab can still be activated by code.
    void set_tab_visible(Page* page, bool visible);
    QTabBar* tabs() const { return tabs_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class Page;
    int index_of(const Page* page) const;
    void change_to(Page* page);
    void display(Page* page);
    void show_keys_of(Page& page);
    void choose(int index);
    void step(Key& key);

    QTabBar* tabs_;
    QStackedWidget* stack_;
    std::vector<Page*> pages_;
    Page* active_ = nullptr;
    Page* wanted_next_ = nullptr;
    bool changing_ = false;
    FunctionKeys* keys_ = nullptr;
    std::vector<PageKey> every_page_keys_;
    Page* keyed_ = nullptr;     ///< The page whose keys the bar shows, which is the new one while it shows.
    Subscription window_keys_;  ///< The window may outlive these pages.
};

}  // namespace ui
