#include "platform/ui/grid_layout_file.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"
#include "platform/text/number.h"

namespace ui {
namespace {

constexpr int field_bytes = 24;
constexpr int width_bytes = 3;
constexpr int title_bytes = 40;
constexpr int color_bytes = 11;
constexpr int font_bytes = 16;
constexpr int count_bytes = 2;

/// Takes a line apart by byte positions, since a title may hold commas.
class LineReader {
public:
    explicit LineReader(QByteArray line) : line_{std::move(line)} {}

    QString text(int bytes) {
        QString field = text::decode(line_.mid(position_, bytes));
        position_ += bytes + 1;
        while (field.endsWith(u' ')) field.chop(1);
        return field;
    }

    std::optional<int> number(int bytes) {
        const QString field = text(bytes).trimmed();
        if (!field.startsWith("0x", Qt::CaseInsensitive)) return text::parse_int(field);
        bool readable = false;
        const auto value = static_cast<int>(field.toUInt(&readable, 16));
        return readable ? std::optional{value} : std::nullopt;
    }

    /// False, and `target` stays, when the field is unreadable.
    template <typename Target>
    bool number_into(Target& target, int bytes) {
        const auto value = number(bytes);
        if (value) target = static_cast<Target>(*value);
        return value.has_value();
    }

private:
    QByteArray line_;
    int position_ = 0;
};

/// At an unreadable number that has no default, the column keeps what has been read so far.
GridColumn read_column(const QByteArray& line) {
    LineReader reader{line};
    GridColumn column{.field = reader.text(field_bytes)};
    column.title = column.field;
    if (!reader.number_into(column.width, width_bytes)) return column;
    column.width = std::max(column.width, 0);
    column.align = static_cast<Align>(reader.number(1).value_or(0));
    column.title = reader.text(title_bytes);
    if (!reader.number_into(column.title_align, 1) || !reader.number_into(column.read_only, 1) ||
        !reader.number_into(column.color, color_bytes) || !reader.number_into(column.input, 1)) {
        return column;
    }
    column.font_family = reader.text(font_bytes);
    if (reader.number_into(column.font_points, count_bytes)) reader.number_into(column.drop_down_rows, count_bytes);
    return column;
}

QString line_of(const GridColumn& column) {
    const auto padded = [](const QString& field, int bytes) {
        return text::pad_right(text::cut_bytes(field, bytes), bytes);
    };
    const auto number = [](int value, int bytes) { return text::pad_left(QString::number(value), bytes); };
    const auto code = [](auto value) { return QString::number(static_cast<int>(value)); };
    // A system colour is negative; the others read best as blue, green and red.
    const QString color =
        column.color < 0 ? number(column.color, color_bytes) : QString::asprintf(" 0x%08X", column.color);
    return QStringList{padded(column.field, field_bytes),
                       number(column.width, width_bytes),
                       code(column.align.value_or(Align::left)),
                       padded(column.title, title_bytes),
                       code(column.title_align),
                       code(column.read_only),
                       color,
                       code(column.input),
                       padded(column.font_family, font_bytes),
                       number(column.font_points, count_bytes),
                       number(column.drop_down_rows, count_bytes)}
        .join(u',');
}

template <typename Contents>
std::optional<Contents> read_if_possible(const QString& path, std::optional<Contents> (*read)(const QString&)) {
    try {
        return read(path);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

/// A program writes its layouts at each start, mostly as they were; what is there already is not written again.
bool holds(const QString& path, const QStringList& lines) {
    const auto bytes = read_if_possible(path, sys::read_bytes);
    try {
        return bytes && *bytes == text::encode(text::join_lines(lines));
    } catch (const Failure&) {
        return false;  // writing says what is wrong
    }
}

}  // namespace

void save_load_grid_layout(const QString& path, Grid& grid) {
    const auto lines = read_if_possible(path, sys::read_lines);
    if (!lines) return;
    // Its fields stand at the positions of the code page's bytes, which are the columns of a fixed-pitch editor,
    // whichever code the file was saved in.
    GridColumns columns;
    for (const QString& line : *lines) columns.push_back(read_column(text::encode(text::made_encodable(line))));
    grid.set_columns(columns);
}

void write_grid_layout(const QString& path, std::span<const GridColumn> columns) {
    QStringList lines;
    for (const GridColumn& column : columns) lines << line_of(column);
    if (holds(path, lines)) return;
    sys::write_lines(path, lines);
}

}  // namespace ui
