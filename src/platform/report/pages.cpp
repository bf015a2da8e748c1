#include <QDataStream>
#include <QTemporaryFile>
#include <stdexcept>
#include <utility>

#include "platform/report/document.h"
#include "platform/text/failure.h"

namespace report {
namespace {

/// What the first pages of a paper may take before the later ones go to its file: more than any form of a few
/// sheets, and little beside what setting a long list takes anyway.
constexpr size_t held_bytes_at_most = 16 << 20;

/// The pages read back from the file that stay valid, and so the pages that a preview turns back to without reading.
constexpr size_t pages_read_kept = 4;

size_t bytes_of(const QString& text) {
    return static_cast<size_t>(text.size()) * sizeof(QChar);
}

/// About what a page holds, to tell when the held pages are enough. What it shares with other pages, such as the
/// frame of a form that each sheet fills, is held once for all of them.
size_t bytes_of(const Page& page) {
    size_t bytes = sizeof(Page);
    page.items.visit_unshared([&](const Item& item) {
        bytes += sizeof(Item);
        if (const auto* text = std::get_if<Text>(&item)) {
            bytes += bytes_of(text->text) + bytes_of(text->font.family);
            for (const Text::Line& line : text->lines) bytes += sizeof(Text::Line) + bytes_of(line.text);
        } else if (const auto* picture = std::get_if<Picture>(&item)) {
            bytes += static_cast<size_t>(picture->file.size()) + bytes_of(picture->path);
        }
    });
    return bytes;
}

void write_pen(QDataStream& out, const Pen& pen) {
    out << pen.color << pen.width << static_cast<qint32>(pen.style);
}

Pen read_pen(QDataStream& in) {
    Pen pen;
    qint32 style = 0;
    in >> pen.color >> pen.width >> style;
    pen.style = static_cast<Qt::PenStyle>(style);
    return pen;
}

void write_item(QDataStream& out, const Item& item) {
    out << static_cast<quint8>(item.index());
    if (const auto* text = std::get_if<Text>(&item)) {
        out << text->box << text->text << text->font.family << text->font.points << text->font.bold
            << QColor{text->color}.rgba() << QColor{text->fill}.rgba() << text->underline << text->cut
            << static_cast<quint32>(text->lines.size());
        for (const Text::Line& line : text->lines) out << line.text << line.ink;
    } else if (const auto* box = std::get_if<Box>(&item)) {
        out << box->box;
        write_pen(out, box->pen);
        out << box->fill;
    } else if (const auto* ellipse = std::get_if<Ellipse>(&item)) {
        out << ellipse->box;
        write_pen(out, ellipse->pen);
        out << ellipse->fill;
    } else if (const auto* rule = std::get_if<Rule>(&item)) {
        out << rule->box;
        write_pen(out, rule->pen);
    } else {
        const auto& picture = std::get<Picture>(item);
        out << picture.box << picture.file << picture.path;
    }
}

Item read_item(QDataStream& in) {
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
        case 0: {
            Text text;
            QRgb color = 0;
            QRgb fill = 0;
            quint32 lines = 0;
            in >> text.box >> text.text >> text.font.family >> text.font.points >> text.font.bold >> color >> fill >>
                text.underline >> text.cut >> lines;
            text.color = QColor::fromRgba(color);
            text.fill = QColor::fromRgba(fill);
            text.lines.resize(lines);
            for (Text::Line& line : text.lines) in >> line.text >> line.ink;
            return text;
        }
        case 1: {
            Box box;
            in >> box.box;
            box.pen = read_pen(in);
            in >> box.fill;
            return box;
        }
        case 2: {
            Ellipse ellipse;
            in >> ellipse.box;
            ellipse.pen = read_pen(in);
            in >> ellipse.fill;
            return ellipse;
        }
        case 3: {
            Rule rule;
            in >> rule.box;
            rule.pen = read_pen(in);
            return rule;
        }
        default: {
            Picture picture;
            in >> picture.box >> picture.file >> picture.path;
            return picture;
        }
    }
}

}  // namespace

/// Pages one after the other, as they were written; nothing in it changes once written.
struct Pages::File {
    QTemporaryFile file;
    QByteArray buffer;  ///< of the page being written, kept for the next

    File() {
        if (!file.open()) throw Failure{"印刷するページを一時ファイルに書き出せませんでした。", file.errorString()};
    }

    Filed write(const Page& page) {
        buffer.truncate(0);
        {
            QDataStream out{&buffer, QIODevice::WriteOnly};
            out.setVersion(QDataStream::Qt_6_0);
            out << static_cast<quint32>(page.items.size());
            for (const Item& item : page.items) write_item(out, item);
        }
        const Filed filed{file.size(), buffer.size()};
        if (!file.seek(filed.offset) || file.write(buffer) != buffer.size()) {
            throw Failure{"印刷するページを一時ファイルに書き出せませんでした。", file.errorString()};
        }
        return filed;
    }

    Page read(const Filed& filed) {
        if (!file.seek(filed.offset)) throw Failure{"印刷するページを読み戻せませんでした。", file.errorString()};
        const QByteArray bytes = file.read(filed.size);
        if (bytes.size() != filed.size) throw Failure{"印刷するページを読み戻せませんでした。", file.errorString()};
        QDataStream in{bytes};
        in.setVersion(QDataStream::Qt_6_0);
        quint32 count = 0;
        in >> count;
        std::vector<Item> items;
        items.reserve(count);
        for (quint32 i = 0; i < count; ++i) items.push_back(read_item(in));
        return {Items{std::move(items)}};
    }
};

Pages::Pages(const_iterator first, const_iterator last) {
    insert(end(), first, last);
}

Pages::Pages(std::initializer_list<Page> pages) {
    for (const Page& page : pages) push_back(page);
}

Pages::Pages(const Pages& other)
    : held_{other.held_}, held_bytes_{other.held_bytes_}, file_{other.file_}, filed_{other.filed_} {}

Pages::Pages(Pages&& other) noexcept
    : held_{std::move(other.held_)},
      held_bytes_{std::exchange(other.held_bytes_, 0)},
      file_{std::move(other.file_)},
      filed_{std::move(other.filed_)},
      read_{std::move(other.read_)} {
    other.held_.clear();
    other.filed_.clear();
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
    read_ = std::move(other.read_);
    other.held_.clear();
    other.filed_.clear();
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
    read_.emplace_back(index, file_->read(filed_[index - held_.size()]));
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
    filed_.push_back(file_->write(page));
}

void Pages::insert(const_iterator where, const_iterator first, const_iterator last) {
    if (where != end()) throw std::logic_error{"pages are only added at the end"};
    for (; first != last; ++first) push_back(*first);
}

void Pages::append(Pages&& other) {
    if (empty() && other.filed_.empty()) {
        *this = std::move(other);
        return;
    }
    for (Page& page : other.held_) push_back(std::move(page));
    for (size_t index = other.held_.size(); index < other.size(); ++index) push_back(other[index]);
    other = {};
}

}  // namespace report
