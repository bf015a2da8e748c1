#include "platform/report/list.h"

#include <algorithm>

#include "platform/report/typesetting.h"

namespace report {

Band heading(double width, const QString& title, const QString& subtitle, const QString& note) {
    constexpr double line_height = mm(7);
    constexpr double gap = mm(6);
    const Font title_font = bold(gothic(15));
    Band band{mm(11), mincho(9)};

    const double note_width = std::min(text_width(note, band.font), width / 3);
    const double title_width = std::min(text_width(title, title_font), width * (subtitle.isEmpty() ? 0.6 : 0.4));
    band.text({0, 0, title_width, line_height}, title, {.font = title_font, .valign = VAlign::bottom, .shrink = true});
    band.text({title_width + gap, 0, width - title_width - note_width - 2 * gap, line_height}, subtitle,
              {.font = mincho(10.5), .valign = VAlign::bottom, .shrink = true});
    band.text({width - note_width, 0, note_width, line_height}, note,
              {.align = Align::right, .valign = VAlign::bottom});
    band.horizontal(0, line_height + mm(1.2), width, Pen{.width = 1.5});
    return band;
}

QString page_of_total(PageNumber page) {
    return QString{"%1 / %2"}.arg(page.number).arg(page.total);
}

Form List::form() const {
    Form form{.name = title, .paper = paper, .margins_mm = margins_mm};
    const Table table{form.width(), columns, style};

    Band header = heading(form.width(), title, subtitle, note);
    header.append(table.heading());
    form.header = header;
    for (const Cells& cells : rows) form.rows.push_back(table.row(cells));
    if (!totals.empty()) form.rows.push_back(table.total(totals));
    form.footer = [page_text = page_text, centre = form.width() / 2](PageNumber page) {
        Band footer{mm(6), mincho(9)};
        footer.text({centre, mm(2.5)}, page_text(page), {.align = Align::centre});
        return footer;
    };
    return form;
}

Document lay_out(const List& list) {
    return lay_out(list.form());
}

}  // namespace report
