#pragma once

#include <QByteArray>
#include <QRectF>
#include <QStringList>
#include <compare>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/report/style.h"

namespace report {

struct Text {
    struct Line {
        QString text;
        QRectF ink;  ///< measured from the corner of `box`
    };

    QRectF box;
    QString text;  ///< as given; of a text that was cut, what is left
    Font font;     ///< after shrinking
    Rgba color;
    Rgba fill;
    bool underline = false;
    bool cut = false;
    std::vector<Line> lines;
};

/// The pen of a shape runs along the edge of its `box`, half inside and half outside.
struct Box {
    QRectF box;
    Pen pen;
    QColor fill;
};

struct Ellipse {
    QRectF box;
    Pen pen;
    QColor fill;
};

/// A straight line from the top left of `box` to its bottom right.
struct Rule {
    QRectF box;
    Pen pen;
};

/// Stays a compressed file until it is painted. A photo of a ledger of hundreds is not held at all: it is read from
/// its `path` each time it is painted, so that the paper fits in memory however many there are.
struct Picture {
    QRectF box;
    QByteArray file;  ///< empty for a picture read from its path
    QString path;
};

using Item = std::variant<Text, Box, Ellipse, Rule, Picture>;

/// A page's items in drawing order. What many pages show alike, such as the frame and the rows of a form that each
/// sheet fills with its own values, lies in runs that they share: copying a page, or a run of another page's items,
/// costs a handle, not the items. Items added one by one are the page's own.
class Items {
    struct Run;

public:
    class const_iterator;
    using iterator = const_iterator;

    Items() = default;
    /// Items laid out together, kept where copies of the page share them.
    Items(std::vector<Item> items);

    const_iterator begin() const;
    const_iterator end() const;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    /// After the others, as the page's own.
    void push_back(Item item);
    /// Those of another page from the one numbered `from` up to `to`, shared with it as far as it shares them.
    void append(const Items& other, size_t from, size_t to);
    /// Room for so many items of the page's own, for so many runs of shared items with the own ones after each, and
    /// for the storages of the shared items of so many other pages.
    void reserve(size_t own, size_t runs, size_t storages = 0);

    /// What the page holds alone: its own items, and the shared ones that no other page or paper shares.
    template <class Visit>
    void visit_unshared(Visit visit) const {
        for (const Item& item : own_) visit(item);
        for (const auto& storage : storages_) {
            if (storage.use_count() == 1)
                for (const Item& item : *storage) visit(item);
        }
    }

private:
    /// Shared items, and then so many of the page's own, which follow those of the runs before.
    struct Run {
        const Item* shared = nullptr;
        uint32_t count = 0;
        uint32_t own = 0;
    };

    void append_shared(const Item* first, uint32_t count, const std::shared_ptr<const std::vector<Item>>& storage);

    /// What holds the shared items.
    std::vector<std::shared_ptr<const std::vector<Item>>> storages_;
    std::vector<Run> runs_;
    std::vector<Item> own_;
    size_t size_ = 0;
};

class Items::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = const Item*;
    using reference = const Item&;

    const_iterator() = default;

    const Item& operator*() const { return *item_; }
    const Item* operator->() const { return item_; }
    const_iterator& operator++() {
        if (++item_ != part_end_) return *this;
        if (!in_own_ && run_->own > 0) {
            enter_own();
        } else {
            ++run_;
            enter_run();
        }
        return *this;
    }
    const_iterator operator++(int) {
        const const_iterator was = *this;
        ++*this;
        return was;
    }
    bool operator==(const const_iterator& other) const { return run_ == other.run_ && item_ == other.item_; }

private:
    friend Items;
    const_iterator(const Run* run, const Run* end, const Item* own) : run_{run}, end_{end}, own_{own} { enter_run(); }

    // No run is empty.
    void enter_run() {
        if (run_ == end_) {
            item_ = part_end_ = nullptr;
        } else if (run_->count > 0) {
            item_ = run_->shared;
            part_end_ = item_ + run_->count;
            in_own_ = false;
        } else {
            enter_own();
        }
    }
    void enter_own() {
        item_ = own_;
        own_ += run_->own;
        part_end_ = own_;
        in_own_ = true;
    }

    const Run* run_ = nullptr;
    const Run* end_ = nullptr;
    const Item* own_ = nullptr;  ///< the next of the page's own
    const Item* item_ = nullptr;
    const Item* part_end_ = nullptr;
    bool in_own_ = false;
};

inline Items::const_iterator Items::begin() const {
    return {runs_.data(), runs_.data() + runs_.size(), own_.data()};
}

inline Items::const_iterator Items::end() const {
    const Run* end = runs_.data() + runs_.size();
    return {end, end, nullptr};
}

/// Items in drawing order, placed from the corner of the paper. The readers see what a person sees: a text that is
/// covered by a later box is not there.
struct Page {
    Items items;

    /// In drawing order.
    QStringList texts() const;
    /// The uppermost text whose place holds the point, or an empty one.
    QString text_at(double x, double y) const;
    /// The first item with exactly this text, or null.
    const Text* find(const QString& text) const;
    /// This text and those level with it, from left to right: a row of a table, or a label with its value.
    QStringList row_of(const QString& text) const;

    /// Every item of one kind, covered or not.
    template <class Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> found;
        for (const Item& item : items) {
            if (const auto* one = std::get_if<Kind>(&item)) found.push_back(*one);
        }
        return found;
    }
};

/// A paper's finished pages, in their order. The first megabytes of them are held; the pages after those wait in a
/// file of the paper's own, each read back when it is painted, so that a paper of any length takes the memory of
/// its first pages and of the few that were read last. A page read from the file stays valid until a few other such
/// pages have been read after it.
class Pages {
public:
    class const_iterator;
    using iterator = const_iterator;
    using value_type = Page;

    Pages() = default;
    Pages(const_iterator first, const_iterator last);
    Pages(std::initializer_list<Page> pages);
    Pages(const Pages& other);
    Pages(Pages&& other) noexcept;
    Pages& operator=(const Pages& other);
    Pages& operator=(Pages&& other) noexcept;
    ~Pages();

    size_t size() const { return held_.size() + filed_.size(); }
    bool empty() const { return size() == 0; }
    const Page& operator[](size_t index) const;
    /// Throws `std::out_of_range`.
    const Page& at(size_t index) const;
    const Page& front() const { return (*this)[0]; }
    const Page& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const;
    const_iterator end() const;

    void reserve(size_t count);
    void push_back(Page page);
    /// After the others; `where` is the end.
    void insert(const_iterator where, const_iterator first, const_iterator last);
    /// Takes the pages of another paper after these.
    void append(Pages&& other);
    /// Puts items before and after those of a page already added, in drawing order: the bands around a page's rows
    /// that show the number of pages, which is known only once the last page has been made. A page waiting in the
    /// file stays there, and the items join it when it is read back.
    void surround(size_t index, std::vector<Item> before, std::vector<Item> after);

private:
    struct File;

    /// A page of its own, which shares no more than the held page does.
    Page copy(size_t index) const;
    /// The page as it went into the file, with what surrounds it.
    Page read_filed(size_t index) const;

    /// Where a page lies in the file.
    struct Filed {
        qint64 offset = 0;
        qint64 size = 0;
    };

    std::vector<Page> held_;
    size_t held_bytes_ = 0;
    std::shared_ptr<File> file_;  ///< shared by the copies, which only ever add to its end
    std::vector<Filed> filed_;
    std::vector<Filed> around_;  ///< what surrounds each page of the file; empty while none is surrounded
    mutable std::deque<std::pair<size_t, Page>> read_;  ///< the pages read back last, by their numbers
};

class Pages::const_iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Page;
    using difference_type = std::ptrdiff_t;
    using pointer = const Page*;
    using reference = const Page&;

    const_iterator() = default;

    const Page& operator*() const { return (*pages_)[index_]; }
    const Page* operator->() const { return &**this; }
    const Page& operator[](difference_type offset) const { return *(*this + offset); }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) {
        const const_iterator was = *this;
        ++*this;
        return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) {
        const const_iterator was = *this;
        --*this;
        return was;
    }
    const_iterator& operator+=(difference_type offset) {
        index_ = static_cast<size_t>(static_cast<difference_type>(index_) + offset);
        return *this;
    }
    const_iterator& operator-=(difference_type offset) { return *this += -offset; }
    friend const_iterator operator+(const_iterator at, difference_type offset) { return at += offset; }
    friend const_iterator operator+(difference_type offset, const_iterator at) { return at += offset; }
    friend const_iterator operator-(const_iterator at, difference_type offset) { return at -= offset; }
    friend difference_type operator-(const const_iterator& one, const const_iterator& other) {
        return static_cast<difference_type>(one.index_) - static_cast<difference_type>(other.index_);
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    auto operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

private:
    friend Pages;
    const_iterator(const Pages* pages, size_t index) : pages_{pages}, index_{index} {}

    const Pages* pages_ = nullptr;
    size_t index_ = 0;
};

inline Pages::const_iterator Pages::begin() const {
    return {this, 0};
}

inline Pages::const_iterator Pages::end() const {
    return {this, size()};
}

/// Finished pages: the same for the preview, the printer and a PDF.
struct Document {
    QString name;  ///< of the print job, the preview and the proposed PDF file
    Paper paper;
    Pages pages;

    /// The texts of all pages.
    QStringList texts() const;
    /// What is left of the texts that did not fit their place.
    QStringList cut_texts() const;
    /// Each pair of texts whose ink overlaps, as "one｜other", and each text inked past the paper's edge.
    QStringList overlapping_texts() const;
};

/// The pages of several documents in their order, under one name, on the first one's paper.
Document joined(const QString& name, std::span<const Document> documents);
/// The same, taking the pages.
Document joined(const QString& name, std::vector<Document>&& documents);
qsizetype page_count(std::span<const Document> documents);

}  // namespace report
