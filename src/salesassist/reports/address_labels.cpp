#include "salesassist/reports/address_labels.h"

#include "platform/report/report.h"
#include "platform/report/typesetting.h"

namespace salesassist {
namespace {

using namespace report;

constexpr double label_height = mm(31.5);
constexpr double widest_address = 290;
constexpr size_t label_items = 5;

/// The address is measured once, and its width scaled to each size that it tries.
Font fitted_font(const QString& address) {
    Font font = mincho(12);
    const double master = master_width(address, font);
    while (font.points > 1 && at_size(master, font) > widest_address) --font.points;
    return font;
}

/// `room` is for the items of the labels that its row will hold.
Band label_band(const AddressLabel& label, double code_end_mm, size_t room) {
    const Font address_font = fitted_font(label.address);
    Band band{label_height, mincho(12)};
    band.reserve(room);
    if (!label.postal_code.isEmpty()) band.text(mm(1.6, 2.1), QStringLiteral("〒 ") + label.postal_code);
    band.text(mm(code_end_mm, 1.3), label.code, {.font = mincho(8), .align = Align::right});
    band.text(mm(1.6, 8.2), label.address, {.font = address_font});
    band.text(mm(0.3, 14.3, 80.1), label.building, {.font = address_font, .align = Align::centre, .shrink = true});
    if (!label.name.isEmpty())
        band.text(mm(0.3, 23.5, 80.1), label.name + QStringLiteral(" 様"), {.align = Align::centre, .shrink = true});
    return band;
}

}  // namespace

// A long list's labels are set a page at a time, as their texts are taken from where they wait: only a page's
// labels are held beside the pages.
Document address_labels(WrittenLabels pairs, const std::function<void(int set)>& on_pair) {
    Form form{.name = "ﾗﾍﾞﾙ", .margins_mm = {.top = 19, .bottom = 19, .left = 22.5, .right = 22.5}};
    const auto page_rows = [&](size_t first, size_t count) {
        std::vector<Band> rows;
        rows.reserve(count);
        for (size_t index = first; index < first + count; ++index) {
            const LabelPair pair = pairs.take();
            Band& row = rows.emplace_back(label_band(pair.left, 79.1, 2 * label_items));
            row.place(mm(88.1), 0, label_band(pair.right, 78.1, label_items));
            if (on_pair) on_pair(static_cast<int>(index + 1));
        }
        return rows;
    };
    return lay_out(std::move(form), pairs.size(), label_height, page_rows);
}

}  // namespace salesassist
