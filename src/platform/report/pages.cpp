#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/report/document.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace report {
namespace {

/// What the first pages of a paper may take before the later ones go to its file: more than any form of a few
/// sheets, and little beside what setting a long list takes anyway.
constexpr size_t held_bytes_at_most = 16 << 20;

/// The pages read back from the file that stay valid, and so the pages that a preview turns back to without reading.
constexpr size_t pages_read_kept = 4;

const QString cannot_write = "印刷するページを一時ファイルに書き出せませんでした。";

size_t bytes_of(const QString& text) {
    return static_cast<size_t>(text.size()) * sizeof(QChar);
}

size_t bytes_of(const Item& item) {
    size_t bytes = sizeof(Item);
    if (const auto* text = std::get_if<Text>(&item)) {
        bytes += bytes_of(text->text) + bytes_of(text->font.family);
        for (const Text::Line& line : text->lines) bytes += sizeof(Text::Line) + bytes_of(line.text);
    } else if (const auto* picture = std::get_if<Picture>(&item)) {
        bytes += static_cast<size_t>(picture->file.size()) + bytes_of(picture->path);
    }
    return bytes;
}

/// About what a page holds, to tell when the held pages are enough. What it shares with other pages, such as the
/// frame of a form that each sheet fills, is held once for all of them.
size_t bytes_of(const Page& page) {
    size_t bytes = sizeof(Page);
    page.items.visit_unshared([&](const Item& item) { bytes += bytes_of(item); });
    return bytes;
}

// A page is written as the bytes of its values, the way this program holds them: the file is read back by the
// program that wrote it, and nothing else.
static_assert(std::is_trivially_copyable_v<QRectF> && std::is_trivially_copyable_v<QColor>);

class Writer {
public:
    explicit Writer(QByteArray& bytes) : bytes_{bytes} {}

    template <class Value>
    requires std::is_trivially_copyable_v<Value>
    void put(const Value& value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void put(const QString& text) {
        put(static_cast<qint32>(text.isNull() ? -1 : text.size()));
        bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype{sizeof(char16_t)});
    }
    void put(const QByteArray& file) {
        put(static_cast<qint64>(file.size()));
        bytes_.append(file);
    }
    void put(const Pen& pen) {
        put(pen.color);
        put(pen.width);
        put(pen.style);
    }

private:
    QByteArray& bytes_;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : at_{bytes.constData()}, end_{at_ + bytes.size()} {}

    template <class Value>
    requires std::is_trivially_copyable_v<Value>
    void get(Value& value) { std::memcpy(&value, take(sizeof value), sizeof value); }
    void get(QString& text) {
        qint32 size = 0;
        get(size);
        if (size < 0) return text.clear();
        const char* chars = take(static_cast<size_t>(size) * sizeof(char16_t));
        text = QString{size, Qt::Uninitialized};
        std::memcpy(text.data(), chars, static_cast<size_t>(size) * sizeof(char16_t));
    }
    void get(QByteArray& file) {
        qint64 size = 0;
        get(size);
        file = QByteArray{take(static_cast<size_t>(size)), static_cast<qsizetype>(size)};
    }
    void get(Pen& pen) {
        get(pen.color);
        get(pen.width);
        get(pen.style);
    }

private:
    const char* take(size_t size) {
        if (size > static_cast<size_t>(end_ - at_)) throw Failure{"印刷するページを読み戻せませんでした。"};
        const char* taken = at_;
        at_ += size;
        return taken;
    }

    const char* at_;
    const char* end_;
};

void write_item(Writer& out, const Item& item) {
    out.put(static_cast<quint8>(item.index()));
    if (const auto* text = std::get_if<Text>(&item)) {
        out.put(text->box);
        out.put(text->text);
        out.put(text->font.family);
        out.put(text->font.points);
        out.put(text->font.bold);
        out.put(text->color);
        out.put(text->fill);
        out.put(text->underline);
        out.put(text->cut);
        out.put(static_cast<quint32>(text->lines.size()));
        for (const Text::Line& line : text->lines) {
            out.put(line.text);
            out.put(line.ink);
        }
    } else if (const auto* box = std::get_if<Box>(&item)) {
        out.put(box->box);
        out.put(box->pen);
        out.put(box->fill);
    } else if (const auto* ellipse = std::get_if<Ellipse>(&item)) {
        out.put(ellipse->box);
        out.put(ellipse->pen);
        out.put(ellipse->fill);
    } else if (const auto* rule = std::get_if<Rule>(&item)) {
        out.put(rule->box);
        out.put(rule->pen);
    } else {
        const auto& picture = std::get<Picture>(item);
        out.put(picture.box);
        out.put(picture.file);
        out.put(picture.path);
    }
}

Item read_item(Reader& in) {
    quint8 kind = 0;
    in.get(kind);
    switch (kind) {
        case 0: {
            Text text;
            quint32 lines = 0;
            in.get(text.box);
            in.get(text.text);
            in.get(text.font.family);
            in.get(text.font.points);
            in.get(text.font.bold);
            in.get(text.color);
            in.get(text.fill);
            in.get(text.underline);
            in.get(text.cut);
            in.get(lines);
            text.lines.resize(lines);
            for (Text::Line& line : text.lines) {
                in.get(line.text);
                in.get(line.ink);
            }
            return text;
        }
        case 1: {
            Box box;
            in.get(box.box);
            in.get(box.pen);
            in.get(box.fill);
            return box;
        }
        case 2: {
            Ellipse ellipse;
            in.get(ellipse.box);
            in.get(ellipse.pen);
            in.get(ellipse.fill);
            return ellipse;
        }
        case 3: {
            Rule rule;
            in.get(rule.box);
            in.get(rule.pen);
            return rule;
        }
        default: {
            Picture picture;
            in.get(picture.box);
            in.get(picture.file);
            in.get(picture.path);
            return picture;
        }
    }
}

}  // namespace

/// Pages one after the other, as they were written, and what surrounds some of them, written once the page total was
/// known; nothing in it changes once written.
struct Pages::File {
    QTemporaryFile file;
    QByteArray buffer;  ///< of the page being written, kept for the next

    File() {
        errno = 0;
        if (!file.open()) throw sys::temporary_file_failure(cannot_write, errno);
    }

    /// Each part as its count of items and then the items.
    template <class... Parts>
    Filed write(const Parts&... parts) {
        buffer.truncate(0);
        Writer out{buffer};
        const auto write_part = [&](const auto& items) {
            out.put(static_cast<quint32>(items.size()));
            for (const Item& item : items) write_item(out, item);
        };
        (write_part(parts), ...);
        const Filed filed{file.size(), buffer.size()};
        // Flushed page by page: a disk that is full fails the paper while it is made, rather than the first page
        // read back, when what was painted before it may already be on the printer.
        errno = 0;
        if (!file.seek(filed.offset) || file.write(buffer) != buffer.size() || !file.flush()) {
            throw sys::temporary_file_failure(cannot_write, errno);
        }
        return filed;
    }

    /// The page's items, between those before and after it when it is surrounded.
    Page read(const Filed& filed, const Filed* around) {
        const QByteArray bytes = read_bytes(filed);
        Reader in{bytes};
        std::vector<Item> items;
        if (!around) {
            read_part(in, items);
            return {Items{std::move(items)}};
        }
        const QByteArray around_bytes = read_bytes(*around);
        Reader outside{around_bytes};
        read_part(outside, items);
        read_part(in, items);
        read_part(outside, items);
        return {Items{std::move(items)}};
    }

private:
    QByteArray read_bytes(const Filed& filed) {
        if (!file.seek(filed.offset)) throw Failure{"印刷するページを読み戻せませんでした。", file.errorString()};
        QByteArray bytes = file.read(filed.size);
        if (bytes.size() != filed.size) throw Failure{"印刷するページを読み戻せませんでした。", file.errorString()};
        return bytes;
    }

    static void read_part(Reader& in, std::vector<Item>& items) {
        quint32 count = 0;
        in.get(count);
        items.reserve(items.size() + count);
        for (quint32 i = 0; i < count; ++i) items.push_back(read_item(in));
    }
};

Pages::Pages(const_iterator first, const_iterator last) {
    insert(end(), first, last);
}

Pages::Pages(std::initializer_list<Page> pages) {
    for (const Page& page : pages) push_back(page);
}

Pages::Pages(const Pages& other)
    : held_{other.held_},
      held_bytes_{other.held_bytes_},
      file_{other.file_},
      filed_{other.filed_},
      around_{other.around_} {}

Pages::Pages(Pages&& other) noexcept
    : held_{std::move(other.held_)},
      held_bytes_{std::exchange(other.held_bytes_, 0)},
      file_{std::move(other.file_)},
      filed_{std::move(other.filed_)},
      around_{std::move(other.around_)},
      read_{std::move(other.read_)} {
    other.held_.clear();
    other.filed_.clear();
    other.around_.clear();
    other.read_.clear();
}

Pages& Pages::operator=(const Pages& other) {
    if (this != &other) *this = Pages{other};
    return *this;
}

Pages& Pages::operator=(Pages&& other) noexcept {
    if (this == &other) return *this;
    held_ = std::move(other.held_);
    held_bytes_ = std::exchange(other.held_bytes_, 0);
    file_ = std::move(other.file_);
    filed_ = std::move(other.filed_);
    around_ = std::move(other.around_);
    read_ = std::move(other.read_);
    other.held_.clear();
    other.filed_.clear();
    other.around_.clear();
    other.read_.clear();
    return *this;
}

Pages::~Pages() = default;

const Page& Pages::operator[](size_t index) const {
    if (index < held_.size()) return held_[index];
    for (const auto& [number, page] : read_) {
        if (number == index) return page;
    }
    // Those read before stay where they are: the one let go is the oldest.
    if (read_.size() == pages_read_kept) read_.pop_front();
    read_.emplace_back(index, read_filed(index));
    return read_.back().second;
}

const Page& Pages::at(size_t index) const {
    if (index >= size()) throw std::out_of_range{"no such page"};
    return (*this)[index];
}

void Pages::reserve(size_t count) {
    held_.reserve(std::min(count, size_t{1024}));
}

void Pages::push_back(Page page) {
    if (filed_.empty()) {
        const size_t bytes = bytes_of(page);
        if (held_bytes_ + bytes <= held_bytes_at_most || held_.empty()) {
            held_bytes_ += bytes;
            held_.push_back(std::move(page));
            return;
        }
        file_ = std::make_shared<File>();
    }
    filed_.push_back(file_->write(page.items));
}

// A page read back from the file for another paper is read for it alone: a copy of the one kept among those read
// last would share its items with it, and so count for nothing towards what this paper holds.
Page Pages::copy(size_t index) const {
    if (index < held_.size()) return held_[index];
    return read_filed(index);
}

Page Pages::read_filed(size_t index) const {
    const size_t filed = index - held_.size();
    const bool surrounded = filed < around_.size() && around_[filed].size > 0;
    return file_->read(filed_[filed], surrounded ? &around_[filed] : nullptr);
}

void Pages::insert(const_iterator where, const_iterator first, const_iterator last) {
    if (where != end()) throw std::logic_error{"pages are only added at the end"};
    for (; first != last; ++first) push_back(first.pages_->copy(first.index_));
}

void Pages::append(Pages&& other) {
    if (empty() && other.filed_.empty()) {
        *this = std::move(other);
        return;
    }
    for (Page& page : other.held_) push_back(std::move(page));
    for (size_t index = other.held_.size(); index < other.size(); ++index) push_back(other.copy(index));
    other = {};
}

// A held page shares its items with the surrounded one that takes its place, and a page in the file is not read:
// what surrounds it goes to the end of the file.
void Pages::surround(size_t index, std::vector<Item> before, std::vector<Item> after) {
    if (index >= size()) throw std::out_of_range{"no such page"};
    if (index < held_.size()) {
        Page& page = held_[index];
        Items items;
        items.reserve(before.size() + after.size(), 2, 1);
        for (Item& item : before) {
            held_bytes_ += bytes_of(item);
            items.push_back(std::move(item));
        }
        items.append(page.items, 0, page.items.size());
        for (Item& item : after) {
            held_bytes_ += bytes_of(item);
            items.push_back(std::move(item));
        }
        page.items = std::move(items);
        return;
    }
    const size_t filed = index - held_.size();
    around_.resize(filed_.size());
    around_[filed] = file_->write(before, after);
    std::erase_if(read_, [&](const auto& read) { return read.first == index; });
}

}  // namespace report
