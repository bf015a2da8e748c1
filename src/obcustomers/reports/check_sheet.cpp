#include "obcustomers/reports/check_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/db/field_text.h"
#include "platform/report/report.h"
#include "platform/report/typesetting.h"
#include "platform/text/kana.h"

namespace obcustomers {
namespace {

using namespace report;

const TableStyle small_print{.font = mincho(8), .row_height = mm(5.3)};

constexpr std::u16string_view title_fields[] = {
    u"K_NO",     u"K_NAME1",    u"T_NAME01",      u"T_TEL",       u"MEN_TOTI",   u"TEKIYOU",        u"YOUSEKI_RITU",
    u"X_DATE07", u"MEN_1F",     u"TEKIYOU_YOUTO", u"KENPEI_RITU", u"MEN_2F",     u"TEKIYOU_KOUZOU", u"DOURO_HABA",
    u"MEN_3F",   u"youtotiiki", u"KOUMU",         u"MENSEKI",     u"boukasitei", u"EIGYOU",         u"dourosyubetu",
};
static_assert(std::size(title_fields) == TargetFields::count);

/// Where a field's value lies among those that `TargetFields` shows.
consteval size_t field(std::u16string_view name) {
    const auto found = std::ranges::find(title_fields, name);
    if (found == std::end(title_fields)) throw "not a field of the sheet";
    return found - std::begin(title_fields);
}

/// A format shows every 0 alike, so it is formatted once: many areas and ratios are 0.
bool is_zero(const db::Value& value) {
    const auto* number = std::get_if<double>(&value.data());
    const auto* whole = std::get_if<qint64>(&value.data());
    return (number && *number == 0 && !std::signbit(*number)) || (whole && *whole == 0);
}

}  // namespace

TargetFields::TargetFields(const db::Dataset& targets) {
    for (size_t index = 0; index < count; ++index) {
        const QString name = QString::fromUtf16(title_fields[index].data(), std::ssize(title_fields[index]));
        const QString format = targets.display_format(name);
        fields_[index] = {targets.field_reader(name), format,
                          format.isEmpty() ? QString{} : db::format_value(0.0, format)};
    }
}

std::array<QString, TargetFields::count> TargetFields::shown(const db::Record& job) const {
    std::array<QString, count> shown;
    for (size_t index = 0; index < count; ++index) {
        const auto& [read, format, zero] = fields_[index];
        const db::Value value = read(job);
        shown[index] = is_zero(value) && !format.isEmpty() ? zero : db::format_value(value, format);
    }
    return shown;
}

namespace {

Table title_table(double width) {
    return {width,
            {{{}, 19}, {{}, 19}, {{}, 17}, {{}, 42}, {{}, 17}, {{}, 26}, {{}, 40}},
            {.font = mincho(8), .row_height = mm(5.2)}};
}

TitleBlock::Values title_values(const TargetFields& fields, const db::Record& job, const QString& mobile) {
    const std::array<QString, TargetFields::count> shown = fields.shown(job);
    return {shown[field(u"K_NO")],
            shown[field(u"K_NAME1")],
            shown[field(u"T_NAME01")] + QStringLiteral(" 様"),
            shown[field(u"T_TEL")],
            mobile,
            shown[field(u"MEN_TOTI")],
            shown[field(u"TEKIYOU")],
            shown[field(u"YOUSEKI_RITU")],
            QStringLiteral("完成引渡日；") + shown[field(u"X_DATE07")],
            shown[field(u"MEN_1F")],
            shown[field(u"TEKIYOU_YOUTO")],
            shown[field(u"KENPEI_RITU")],
            shown[field(u"MEN_2F")],
            shown[field(u"TEKIYOU_KOUZOU")],
            shown[field(u"DOURO_HABA")],
            shown[field(u"MEN_3F")],
            shown[field(u"youtotiiki")],
            shown[field(u"KOUMU")],
            shown[field(u"MENSEKI")],
            shown[field(u"boukasitei")],
            shown[field(u"EIGYOU")],
            shown[field(u"dourosyubetu")]};
}

Band legend(double width) {
    Band legend{mm(5)};
    legend.text({0, mm(1), width, mm(4)},
                "＜評価の基準＞5:至急改善が必要－＞3:改善が必要－＞1:使用上問題無し－＞0:良好な状態　処置；1:修繕・2:"
                "取替・3:再工事を要する",
                {.font = gothic(7.5), .shrink = true});
    return legend;
}

Band title_block(double width, const Table& table, const Band& legend, const TitleBlock::Values& values) {
    const auto figure = [](const QString& value) { return Cell{value}.aligned(Align::right); };
    Band block = table.rows({
        {label("工事番号"), values[0], label("工事名称"), Cell{values[1]}.spanning(3), "点検実施日　　年　月　日"},
        {label("施主様名"), Cell{values[2]}.spanning(3), label("TEL;"), values[3], values[4]},
        {label("敷地 面 積"), figure(values[5]), label("摘要"), values[6], label("容 積 率"), figure(values[7]),
         values[8]},
        {label("１Ｆ床面積"), figure(values[9]), label("主要用途"), values[10], label("建ペイ率"), figure(values[11])},
        {label("２Ｆ床面積"), figure(values[12]), label("工法構造"), values[13], label("道路幅員"), figure(values[14])},
        {label("３Ｆ床面積"), figure(values[15]), label("用途地域"), values[16], label("工務担当"), values[17]},
        {label("延床 面 積"), figure(values[18]), label("防火指定"), values[19], label("営業担当"), values[20]},
        {label("道路種別"), Cell{values[21]}.spanning(5)},
    });
    const double row = block.height / 8;
    const Rect signature{width * 140 / 180, 3 * row, width * 40 / 180, 5 * row};
    block.cell(signature, "お客様サイン", {.font = mincho(8), .valign = VAlign::top, .fill = Qt::white});

    block.append(legend);
    return block;
}

/// Whether two texts are set alike in all that is drawn.
bool same(const Text& one, const Text& other) {
    const auto line = [](const Text::Line& line) { return std::pair{line.text, line.ink}; };
    return one.box == other.box && one.text == other.text && one.font == other.font && one.color == other.color &&
           one.fill == other.fill && one.underline == other.underline && one.cut == other.cut &&
           std::ranges::equal(one.lines, other.lines, {}, line, line);
}

/// Each value's cell is first made with a character of its own, which no value has, to show where its text lies.
constexpr char16_t first_marker = 0xE000;

/// How a cell sets a value of one line in the place that the frame leaves it; which side it keeps to is found by
/// setting the marker again, so that the values come out as the cells would have set them.
TextStyle value_style(const Text& marker) {
    const Rect place{marker.box.x(), marker.box.y(), marker.box.width(), marker.box.height()};
    for (const Align side : {Align::left, Align::right}) {
        const TextStyle style{.font = marker.font, .align = side, .valign = VAlign::middle, .shrink = true};
        if (same(typeset(place, marker.text, marker.font, style), marker)) return style;
    }
    throw std::logic_error{"a value of the title block is set unlike its cell"};
}

}  // namespace

TitleBlock::TitleBlock(double width, QPointF corner)
    : width_{width}, corner_{corner}, table_{title_table(width)}, legend_{legend(width)} {
    Values markers;
    for (size_t slot = 0; slot < markers.size(); ++slot)
        markers[slot] = QChar{static_cast<char16_t>(first_marker + slot)};
    const Band marked = title_block(width, table_, legend_, markers);
    height_ = marked.height;
    slots_.resize(markers.size());
    size_t found = 0;
    for (const Item& item : marked.items()) {
        const Text* text = std::get_if<Text>(&item);
        const auto marker = text ? std::ranges::find(markers, text->text) : markers.end();
        if (marker == markers.end()) {
            frame_.push_back(item);
        } else {
            const auto slot = marker - markers.begin();
            ++found;
            slots_[slot] = {frame_.size(),
                            {text->box.x(), text->box.y(), text->box.width(), text->box.height()},
                            value_style(*text)};
        }
    }
    if (found != markers.size() || !std::ranges::is_sorted(slots_, {}, &Slot::at))
        throw std::logic_error{"the title block's values are out of order"};
}

Band TitleBlock::frame() const {
    Band frame{height_};
    frame.add(frame_);
    return frame;
}

bool TitleBlock::fits_frame(const Values& values) {
    return std::ranges::none_of(values, [](const QString& value) { return value.contains(u'\n'); });
}

Band TitleBlock::whole(const Values& values) const {
    return title_block(width_, table_, legend_, values);
}

// The frame leads the first page, as the title that it was laid out with: its items are those of the page up to
// their number, in their order, each moved to the corner. They are shared with the page, and each value is set where
// it lies between them, and moved alike. Many sheets show the same value in a place, such as 0 for an area or the
// name of a person in charge: it is set once a print, and shared as the frame is.
Page TitleBlock::fill(const Page& framed, const Values& values) {
    // Found first, so that the page takes room for only the values that it holds alone. A place's values are kept
    // below only where none was found, so what was found stays where it is.
    std::array<const Items*, std::tuple_size_v<Values>> shared_values{};
    std::array<bool, std::tuple_size_v<Values>> looked{};
    size_t own = 0;
    size_t shared_count = 0;
    for (size_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (values[index].isEmpty()) continue;
        looked[index] = slot.worth_looking();
        if (looked[index]) {
            ++slot.asked;
            const auto found = slot.recurring.constFind(values[index]);
            if (found != slot.recurring.cend()) {
                ++slot.found;
                ++shared_count;
                shared_values[index] = &*found;
                continue;
            }
        }
        ++own;
    }

    Page page;
    page.items.reserve(own, 2 * slots_.size() + 1, 1 + shared_count);  // the frame's, and each shared value's
    size_t shared = 0;
    for (size_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        page.items.append(framed.items, shared, slot.at);
        shared = slot.at;
        const QString& value = values[index];
        if (value.isEmpty()) continue;
        if (shared_values[index]) {
            page.items.append(*shared_values[index], 0, 1);
            continue;
        }
        // The values that come again are kept here, in their place: none is worth keeping among the settings too.
        Text set = typeset_once(slot.place, value, *slot.style.font, slot.style);
        set.box.translate(corner_.x(), corner_.y());
        if (looked[index] && came_before(index, value)) slot.recurring.insert(value, Items{std::vector<Item>{set}});
        page.items.push_back(std::move(set));
    }
    page.items.append(framed.items, shared, framed.items.size());
    return page;
}

bool TitleBlock::came_before(size_t slot, const QString& value) {
    constexpr size_t seen_slots = 1 << 16;
    if (seen_.empty()) seen_.assign(seen_slots, 0);
    const size_t hash = qHash(value, slot);
    return std::exchange(seen_[hash % seen_slots], hash) == hash;
}

namespace {

/// The page number lies between the title and the notice in the margin, as they are drawn.
PerPage margins() {
    Band title{0, mincho(9)};
    title.text(mm(110, 9), "定期点検訪問チェックシート", {.font = bold(gothic(15)), .align = Align::centre});
    Band notice{0, mincho(9)};
    notice.text(mm(10, 80), "お客様の情報が記載されています\n取り扱い厳重注意！",
                {.font = gothic(10), .vertical = true});
    notice.ellipse(mm(7.5, 175, 8.5, 8.5));
    notice.text(mm(7.5, 175, 8.5, 8.5), "秘", {.font = gothic(14), .align = Align::centre, .valign = VAlign::middle});
    return [title = std::move(title), notice = std::move(notice)](PageNumber page) {
        Band band{0, mincho(9)};
        band.place(0, 0, title);
        band.text(
            mm(200, 12),
            "全" + text::to_full_width(QString::number(page.total)) + "ページの内の" + QString::number(page.number),
            {.align = Align::right});
        band.place(0, 0, notice);
        return band;
    };
}

Form sheet_form() {
    return {.name = "定期点検訪問チェックシート",
            .margins_mm = {.top = 18, .bottom = 10, .left = 20, .right = 10},
            .rows_per_page = {.first = 40, .later = 47},
            .overlay = margins()};
}

}  // namespace

CheckSheets::CheckSheets(const db::Dataset& targets)
    : fields_{targets},
      form_{sheet_form()},
      table_{form_.width(),
             {{"場所", 28}, {"方法等", 42}, {"点検項目", 46}, {"評価", 11}, {"処置", 11}, {"所見等", 42}},
             small_print},
      title_block_{form_.width(), form_.area().topLeft()} {
    form_.header = table_.heading();
}

CheckSheets::Items CheckSheets::items(const std::vector<CheckItem>& items) const {
    Items set;
    set.rows_.reserve(items.size());
    for (const auto& [part, method, point] : items) set.rows_.push_back(table_.row({part, method, point}));
    Form form = form_;
    form.title = title_block_.frame();
    set.framed_ = lay_out(std::move(form), set.rows_);
    return set;
}

Document CheckSheets::sheet(const db::Record& job, const QString& mobile, const Items& items) {
    const TitleBlock::Values values = title_values(fields_, job, mobile);
    if (!TitleBlock::fits_frame(values)) {
        Form form = form_;
        form.title = title_block_.whole(values);
        return lay_out(std::move(form), items.rows_);
    }
    const Document& framed = items.framed_;
    Document sheet{framed.name, framed.paper};
    sheet.pages.reserve(framed.pages.size());
    sheet.pages.push_back(title_block_.fill(framed.pages.front(), values));
    sheet.pages.insert(sheet.pages.end(), framed.pages.begin() + 1, framed.pages.end());
    return sheet;
}

}  // namespace obcustomers
