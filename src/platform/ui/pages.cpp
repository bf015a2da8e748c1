#include "platform/ui/pages.h"

#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>

#include "platform/ui/errors.h"
#include "platform/ui/layout.h"
#include "platform/ui/window.h"

namespace ui {

bool Page::is_active() const {
    return pages_ && pages_->active() == this;
}

void Page::activate() {
    if (pages_) pages_->activate(this);
}

void Page::show_keys_again() {
    if (pages_ && pages_->keys_ && pages_->keyed_ == this) pages_->show_keys_of(*this);
}

Pages::Pages(const QString& name) : Panel{name}, tabs_{new QTabBar}, stack_{new QStackedWidget} {
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    stack_->setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout::Column{tabs_, stack_}.spacing(0).fill(this, 0);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { guarded([&] { choose(index); }); });
}

void Pages::add(Page* page) {
    const QSignalBlocker by_code{tabs_};
    page->pages_ = this;
    pages_.push_back(page);
    tabs_->addTab(page->caption());
    stack_->addWidget(page);
    if (!active_) active_ = page;
}

void Pages::activate(Page* page) {
    wanted_next_ = page;
    if (changing_) return;
    const QScopedValueRollback changing{changing_, true};
    while (Page* next = std::exchange(wanted_next_, nullptr)) {
        if (next != active_) change_to(next);
    }
}

void Pages::show_keys_on(FunctionKeys& bar, std::vector<PageKey> every_page) {
    keys_ = &bar;
    every_page_keys_ = std::move(every_page);
    if (active_) return show_keys_of(*active_);
    keys_->show_page_keys(every_page_keys_);
}

void Pages::set_caption(Page* page, const QString& caption) {
    page->caption_ = caption;
    tabs_->setTabText(index_of(page), caption);
}

void Pages::set_tab_visible(Page* page, bool visible) {
    const QSignalBlocker by_code{tabs_};
    tabs_->setTabVisible(index_of(page), visible);
    tabs_->setCurrentIndex(stack_->currentIndex());
}

void Pages::showEvent(QShowEvent* event) {
    Panel::showEvent(event);
    if (!host() || window_keys_.is_active()) return;
    window_keys_ = host()->on_command_key.subscribe([this](Key& key) { step(key); });
}

int Pages::index_of(const Page* page) const {
    return static_cast<int>(std::ranges::find(pages_, page) - pages_.begin());
}

void Pages::change_to(Page* page) {
    Page* const old = active_;
    const auto show_the_active_page = qScopeGuard([this, page] {
        display(active_);
        if (keys_ && active_ != page) show_keys_of(*active_);
    });

    if (old->has_focus()) set_focus();
    if (keys_) show_keys_of(*page);
    display(page);
    before_show(*page);
    page->on_show();
    {
        const auto whatever_happens = qScopeGuard([&] { active_ = page; });
        old->on_hide();
    }
    if (host() && host()->focus().current() == this) host()->focus().move_into(page);
}

void Pages::display(Page* page) {
    const QSignalBlocker by_code{tabs_};
    tabs_->setCurrentIndex(index_of(page));
    stack_->setCurrentWidget(page);
}

void Pages::show_keys_of(Page& page) {
    keyed_ = &page;
    std::vector<PageKey> keys = every_page_keys_;
    std::ranges::move(page.keys(), std::back_inserter(keys));
    keys_->show_page_keys(keys);
}

void Pages::choose(int index) {
    display(active_);
    if (index < 0 || (may_change && !may_change())) return;
    activate(pages_[index]);
    on_change();
}

void Pages::step(Key& key) {
    if (key.is_consumed() || !key.is(Qt::Key_Tab) || !key.control() || !isVisible()) return;
    // Of nested pages, the outer ones give way while the focus is in the inner ones.
    for (QWidget* level = host()->focus().current(); active_->isAncestorOf(level); level = level->parentWidget()) {
        if (dynamic_cast<Pages*>(level)) return;
    }

    key.consume();
    for (int distance = 1; distance < count(); ++distance) {
        const int index = (active_index() + (key.shift() ? count() - distance : distance)) % count();
        if (tabs_->isTabVisible(index)) return choose(index);
    }
}

}  // namespace ui
