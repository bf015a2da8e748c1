#include "platform/report/document.h"

#include <algorithm>
#include <iterator>
#include <ranges>

namespace report {
namespace {

bool covers(const Item& item, const Text& text) {
    const auto* box = std::get_if<Box>(&item);
    if (!box || box->fill.alpha() == 0) return false;
    return std::ranges::all_of(text.lines, [&](const Text::Line& line) {
        return line.text.isEmpty() || box->box.contains(line.ink.translated(text.box.topLeft()));
    });
}

std::vector<const Text*> visible_texts(const Page& page) {
    std::vector<const Text*> visible;
    for (const Item& item : page.items) {
        std::erase_if(visible, [&](const Text* earlier) { return covers(item, *earlier); });
        if (const auto* text = std::get_if<Text>(&item)) visible.push_back(text);
    }
    return visible;
}

QStringList contents(const std::vector<const Text*>& texts) {
    QStringList result;
    for (const Text* text : texts) result << text->text;
    return result;
}

/// Where the lines of a text are inked, on the page.
std::vector<QRectF> inks_of(const Text& text) {
    std::vector<QRectF> inks;
    for (const Text::Line& line : text.lines) {
        if (!line.text.trimmed().isEmpty()) inks.push_back(line.ink.translated(text.box.topLeft()));
    }
    return inks;
}

bool spans_middle_of(const QRectF& one, const QRectF& other) {
    return one.top() < other.center().y() && other.center().y() < one.bottom();
}

}  // namespace

static_assert(std::forward_iterator<Items::const_iterator>);

Items::Items(std::vector<Item> items) : size_{items.size()} {
    if (items.empty()) return;
    storages_.push_back(std::make_shared<const std::vector<Item>>(std::move(items)));
    runs_.push_back({storages_.front()->data(), static_cast<uint32_t>(size_), 0});
}

void Items::push_back(Item item) {
    own_.push_back(std::move(item));
    if (runs_.empty()) runs_.emplace_back();
    ++runs_.back().own;
    ++size_;
}

void Items::append(const Items& other, size_t from, size_t to) {
    const auto storage_of = [&](const Item* item) -> const auto& {
        return *std::ranges::find_if(other.storages_, [&](const auto& storage) {
            return item >= storage->data() && item < storage->data() + storage->size();
        });
    };
    size_t start = 0;  // of the other page's part, among its items
    const Item* own = other.own_.data();
    for (const Run& run : other.runs_) {
        if (start >= to) break;
        const size_t first = std::max(from, start);
        const size_t shared_end = start + run.count;
        if (first < std::min(to, shared_end)) {
            const Item* begin = run.shared + (first - start);
            append_shared(begin, static_cast<uint32_t>(std::min(to, shared_end) - first), storage_of(run.shared));
        }
        // What the other page holds alone, it cannot share.
        const size_t own_end = shared_end + run.own;
        for (size_t at = std::max(from, shared_end); at < std::min(to, own_end); ++at) push_back(own[at - shared_end]);
        own += run.own;
        start = own_end;
    }
}

void Items::reserve(size_t own, size_t runs, size_t storages) {
    own_.reserve(own);
    runs_.reserve(runs);
    storages_.reserve(storages);
}

// Shared items that go on where the last run's end lengthen it.
void Items::append_shared(const Item* first, uint32_t count, const std::shared_ptr<const std::vector<Item>>& storage) {
    if (std::ranges::find(storages_, storage) == storages_.end()) storages_.push_back(storage);
    size_ += count;
    if (!runs_.empty() && runs_.back().own == 0 && runs_.back().shared + runs_.back().count == first) {
        runs_.back().count += count;
    } else {
        runs_.push_back({first, count, 0});
    }
}

QStringList Page::texts() const {
    return contents(visible_texts(*this));
}

QString Page::text_at(double x, double y) const {
    const auto visible = visible_texts(*this);
    for (const Text* text : visible | std::views::reverse) {
        if (text->box.contains(x, y)) return text->text;
    }
    return {};
}

const Text* Page::find(const QString& text) const {
    const auto visible = visible_texts(*this);
    const auto found = std::ranges::find(visible, text, &Text::text);
    return found == visible.end() ? nullptr : *found;
}

QStringList Page::row_of(const QString& text) const {
    const Text* anchor = find(text);
    if (!anchor) return {};
    auto row = visible_texts(*this);
    std::erase_if(row, [&](const Text* other) {
        return !spans_middle_of(anchor->box, other->box) || !spans_middle_of(other->box, anchor->box);
    });
    std::ranges::stable_sort(row, {}, [](const Text* one) { return one->box.left(); });
    return contents(row);
}

QStringList Document::texts() const {
    QStringList result;
    for (const Page& page : pages) result << page.texts();
    return result;
}

QStringList Document::cut_texts() const {
    QStringList result;
    for (const Page& page : pages) {
        for (const Text* text : visible_texts(page)) {
            if (text->cut) result << text->text;
        }
    }
    return result;
}

QStringList Document::overlapping_texts() const {
    const QRectF paper_edge{{}, paper.size()};
    QStringList result;
    for (const Page& page : pages) {
        const auto visible = visible_texts(page);
        std::vector<std::vector<QRectF>> inks;
        for (const Text* text : visible) inks.push_back(inks_of(*text));
        for (size_t one = 0; one < visible.size(); ++one) {
            for (const QRectF& ink : inks[one]) {
                if (!paper_edge.contains(ink)) result << visible[one]->text;
            }
            // A pixel's touch is the antialiasing of neighbours, not an overlap.
            const auto meets = [&](const QRectF& ink) {
                return std::ranges::any_of(inks[one], [&](const QRectF& mine) {
                    return mine.adjusted(1, 1, -1, -1).intersects(ink.adjusted(1, 1, -1, -1));
                });
            };
            for (size_t other = one + 1; other < visible.size(); ++other) {
                if (std::ranges::any_of(inks[other], meets)) result << visible[one]->text + "｜" + visible[other]->text;
            }
        }
    }
    return result;
}

Document joined(const QString& name, std::span<const Document> documents) {
    Document all{.name = name, .paper = documents.empty() ? Paper{} : documents.front().paper, .pages = {}};
    for (const Document& document : documents)
        all.pages.insert(all.pages.end(), document.pages.begin(), document.pages.end());
    return all;
}

Document joined(const QString& name, std::vector<Document>&& documents) {
    Document all{.name = name, .paper = documents.empty() ? Paper{} : documents.front().paper, .pages = {}};
    all.pages.reserve(page_count(documents));
    for (Document& document : documents) all.pages.append(std::move(document.pages));
    documents.clear();
    return all;
}

qsizetype page_count(std::span<const Document> documents) {
    qsizetype pages = 0;
    for (const Document& document : documents) pages += std::ssize(document.pages);
    return pages;
}

}  // namespace report
