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

bool spans_middle_of(const QRectF& one, const QRectF& other) {
    return one.top() < other.center().y() && other.center().y() < one.bottom();
}

}  // namespace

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

Document joined(const QString& name, std::span<const Document> documents) {
    Document all{.name = name, .paper = documents.empty() ? Paper{} : documents.front().paper, .pages = {}};
    for (const Document& document : documents)
        all.pages.insert(all.pages.end(), document.pages.begin(), document.pages.end());
    return all;
}

Document joined(const QString& name, std::vector<Document>&& documents) {
    Document all{.name = name, .paper = documents.empty() ? Paper{} : documents.front().paper, .pages = {}};
    all.pages.reserve(page_count(documents));
    for (Document& document : documents) std::ranges::move(document.pages, std::back_inserter(all.pages));
    documents.clear();
    return all;
}

qsizetype page_count(std::span<const Document> documents) {
    qsizetype pages = 0;
    for (const Document& document : documents) pages += std::ssize(document.pages);
    return pages;
}

}  // namespace report
