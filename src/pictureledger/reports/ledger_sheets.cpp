#include "pictureledger/reports/ledger_sheets.h"

#include "platform/report/report.h"
#include "platform/text/date.h"

namespace pictureledger {
namespace {

using namespace report;

const char* const date_captions[] = {"開始予定", "完了予定", "開始日付", "完了日付"};

const struct {
    const char* caption;
    double top;
    double height;
} text_boxes[] = {{"検査項目", 30, 10}, {"検査内容", 44, 10}, {"検査結果", 58, 25}};

Band photo_band(const QString& job_line, const Slot& slot) {
    Band band{mm(90), gothic(high(12))};
    band.text(mm(1, 0, 124, 4), job_line, {.shrink = true});
    band.text(mm(126, 0, 50, 5), slot.process_name, {.align = Align::right});
    if (slot.number > 0) band.text(mm(176, 0, 7, 5), QString::number(slot.number), {.align = Align::right});
    band.box(mm(3.32, 6.18, 108, 82), {.pen = Pen{.width = 0.5}});
    const Rect photo_place = mm(4, 7.38, 106.6, 79);
    if (!slot.photo.isEmpty()) {
        band.picture(photo_place, slot.photo);
    } else if (!slot.photo_path.isEmpty()) {
        band.picture_file(photo_place, slot.photo_path);
    }

    for (int i = 0; i < std::ssize(date_captions); ++i) {
        band.text(mm(124, 7 + 5 * i, 19, 4), date_captions[i]);
        band.text(mm(146, 7 + 5 * i, 30, 5), text::format_date(slot.notes.dates[i], "yyyy年mm月dd日"),
                  {.align = Align::centre});
    }
    for (int i = 0; i < std::ssize(text_boxes); ++i) {
        const auto& [caption, top, height] = text_boxes[i];
        band.text(mm(114, top, 19, 4), caption, {.font = gothic(high(11))});
        band.text(mm(113.47, top + 4, 68, height), slot.notes.texts[i], {.wrap = true, .shrink = true});
    }
    return band;
}

}  // namespace

Document ledger_sheets(const QString& job, const QString& job_name, const std::vector<Slot>& photos,
                       const QString& process_name) {
    Form form{.name = "工事写真台帳", .margins_mm = {.top = 17, .bottom = 9.9, .left = 17, .right = 10}};
    const QString job_line = "工事名称:" + job + ':' + job_name;
    for (const Slot& slot : photos) form.rows.push_back(photo_band(job_line, slot));
    // Without a photo, a page of empty frames shows what the ledger is.
    if (photos.empty()) form.rows.assign(slots_per_page, photo_band(job_line, {.process_name = process_name}));
    return lay_out(form);
}

}  // namespace pictureledger
