#include "customercare/reports/response_sheet.h"

#include "platform/report/report.h"
#include "platform/text/date.h"

namespace customercare {
namespace {

using namespace report;

Band heading() {
    Band band{0, mincho(18)};
    band.text(mm(10.6, 15.3), "お客様対応表");
    return band;
}

void write_customer(Band& band, const common::Customer& customer, const OtherContacts& other) {
    const TextStyle fitted{.font = mincho(10), .shrink = true};
    band.text(mm(4.2, 14.0, 183), "お客様名；" + customer.T_NAME01, {.shrink = true});
    band.text(mm(4.2, 23.3, 98), "TEL :" + customer.T_TEL, fitted);
    band.text(mm(4.2, 27.5, 98), "住所:" + customer.T_ADD_1, fitted);
    band.text(mm(4.2, 31.8, 98), "     " + customer.T_ADD_2, fitted);
    band.text(mm(103.7, 21.2, 84), "携帯電話:" + other.mobile, fitted);
    band.text(mm(103.7, 25.4, 84), "携帯ﾒｰﾙ: " + other.mobile_mail, fitted);
    band.text(mm(103.7, 29.6, 84), "E_ﾒｰﾙ:   " + other.mail, fitted);
}

void write_job(Band& band, const db::Row& job) {
    const TextStyle smaller{.font = mincho(12)};
    band.text(mm(4.2, 48.7), "工事名称");
    band.text(mm(27.5, 48.7, 160), job["K_NAME1"].text(), {.shrink = true});
    band.text(mm(6.3, 58.7), "契約日", smaller);
    band.text(mm(21.2, 58.7), text::format_date(job["X_DATE01"].date()), smaller);
    band.text(mm(44.5, 58.7), "完成日", smaller);
    band.text(mm(59.3, 58.7), text::format_date(job["X_DATE07"].date()), smaller);
    band.text(mm(129.1, 59.3), "請負金額");
    band.text(mm(152.4, 59.3), job["KIN_05"].text());
}

Band title(const ResponseSheet& sheet) {
    Band band{mm(79.4), mincho(14)};
    band.box(mm(0.5, 0.5, 188.6, 73.3));
    band.text(mm(2.1, 1.3), "受付日" + text::kanji_date(sheet.received));
    band.text(mm(69.3, 2.1), "受付", {.font = mincho(12)});
    band.text(mm(80.7, 1.3, 30), sheet.received_by, {.shrink = true});
    band.text(mm(111.7, 2.1), "⇒　担当", {.font = mincho(12)});
    band.text(mm(131.2, 1.3, 56), sheet.passed_to, {.shrink = true});
    write_customer(band, sheet.customer, sheet.other_contacts);
    band.horizontal(mm(2.1), mm(43.9), mm(186.5));
    write_job(band, sheet.job);

    band.font = mincho(10);
    band.box(mm(0.5, 74.1, 94.7, 5.0));
    band.text(mm(35.2, 74.9), "受付内容");
    band.box(mm(95.0, 74.1, 94.7, 5.0));
    band.text(mm(130.2, 74.9), "対応内容");
    return band;
}

Band detail(const db::Row& contact) {
    const TextStyle memo{.font = p_mincho(10), .wrap = true, .shrink = true};
    const TextStyle fitted{.shrink = true};
    Band band{mm(26.5), mincho(10)};
    band.box(mm(0.5, 0, 94.7, 26.5));
    band.text(mm(1.3, 1.6), text::format_date(contact["S_DATE1"].date(), "yy/mm/dd"));
    band.text(mm(1.3, 5.6, 83.3, 3.7), contact["BIKOU1"].text(), fitted);
    band.text(mm(1.6, 10.3, 92.3, 15.3), contact["MEMO1"].text(), memo);
    band.box(mm(95.0, 0, 94.7, 26.5));
    band.text(mm(95.5, 1.3), text::format_date(contact["E_DATE1"].date(), "yy/mm/dd"));
    band.text(mm(95.5, 5.6, 83.3, 3.7), contact["BIKOU2"].text(), fitted);
    band.text(mm(96.6, 10.3, 92.3, 15.3), contact["MEMO2"].text(), memo);
    return band;
}

}  // namespace

Document response_sheet(const ResponseSheet& sheet) {
    Form form{.name = "お客様対応表", .margins_mm = {.top = 23.8, .bottom = 5.3, .left = 10, .right = 10}};
    form.overlay = heading();
    form.title = title(sheet);
    if (sheet.contact) form.rows.push_back(detail(*sheet.contact));
    return lay_out(form);
}

}  // namespace customercare
