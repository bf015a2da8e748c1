#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "site_office.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

void open_job(test::Office& office, const QString& number) {
    office.start<schedule::ScheduleWindow>();
    office.fill("E_KOUJI_NO", number);
    office.type("\n");
}

/// The master editor calls up a method as it opens: the sweep closes that picker, and this calls up the method of
/// the code, from the picker's list.
void call_up_method(test::Office& office, const QString& code) {
    office.expect_dialog("Form3", [&] {
        ui::Grid& methods = office.grid("DBGrid1");
        const auto codes = test::column_texts(methods, "CD");
        const auto found = std::ranges::find(codes, code);
        EXPECT_NE(found, codes.end()) << "no method " << code.toStdString();
        if (found != codes.end()) test::click_cell(methods, int(found - codes.begin()) + 1, "CD");
        office.click("BitBtn1");
    });
    office.click("SpeedButton8");
}

void open_editor(test::Office& office) {
    office.start<schedule::ScheduleWindow>();
    office.press(F9);
}

// The header's dates are where a schedule starts from and what its paper is headed with: the registration keeps the
// steps alone, and 工程設定 builds them from the start date.
std::vector<test::FieldRule> header_fields(bool scheduled) {
    std::vector<test::FieldRule> fields{
        {.name = "E_KOUJI_NO", .skip = true, .reason = "the job's number, which calls up another job"},
    };
    const auto skipped = [&](const QString& date, const QString& reason) {
        for (const QString part : {"NEN", "TUKI", "HI"})
            fields.push_back({.name = part + date, .skip = true, .reason = reason});
    };
    for (const QString date : {"08", "09"}) skipped(date, "a date that heads the paper alone; nothing keeps it");
    for (const QString date : {"03", "02"}) {
        skipped(date, "a milestone of the steps, which building or calling up the schedule shows from its steps");
    }
    if (!scheduled) skipped("01", "the date that 工程設定 builds the steps from, swept with it; F3 keeps the steps");
    // A start on a holiday is moved to the next working day, which then starts the steps.
    const auto part_of_start = [](const QString& part) {
        return [part](const test::FieldTexts& shown, const QString& left) {
            QDate date{text::int_or(shown.at("NEN01")), text::int_or(shown.at("TUKI01")),
                       text::int_or(shown.at("HI01"))};
            if (!date.isValid()) return left;
            while (SiteOffice::is_off(date)) date = date.addDays(1);
            return QString::number(part == "NEN" ? date.year() : part == "TUKI" ? date.month() : date.day());
        };
    };
    for (const QString part : {"NEN", "TUKI", "HI"}) {
        if (!scheduled) break;
        fields.push_back(
            {.name = part + "01",
             .comes_back_beside = part_of_start(part),
             .reason = "the date that 工程設定 builds the steps from, moved off a holiday as it is built"});
    }
    return fields;
}

struct Fields : SiteOffice {
    // A call-up lists a section's steps by their start, and the second step starts after any start that the first
    // can be given.
    Fields() {
        db::run_script(office.shared(), R"(
            insert into MAS_KOUTEI_KOUHOU values (3, '平屋');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_4)
                values (3, '地盤', 1, 1, 2, 0, '地盤調査', '立会', 'O''大和');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1)
                values (3, '地盤', 1, 2, 1, 20, '改良');)");
        schedule_first_job();
        register_schedule();
    }
};

TEST_F(Fields, EveryFieldOfEveryScreen) {
    const test::FieldScreen job{
        .page = "工程表",
        .open = [](test::Office& office) { open_job(office, "2601"); },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_job(office, "2601"); },
        .stored =
            "select CD1, CNT, CD2, CD3, CD4, CD5, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_4, S_DATE1, E_DATE1 "
            "from DAT_K_KOUTEI order by CD1, CNT",
        .fields = header_fields(false),
        .other_dialogs = {{.name = "trad_sen2", .reason = "the trader picker, which keeps nothing but the code picked"},
                          {.name = "work_sel",
                           .reason = "the job picker, which keeps nothing but the job that it calls up"}},
    };
    // 工程設定 builds the steps from the start typed, and the schedule called up again starts on it, a working day.
    test::FieldScreen scheduling{
        .page = "工程設定",
        .open = [](test::Office& office) { open_job(office, "2601"); },
        .keep =
            [](test::Office& office) {
                office.expect_dialog("Form3", [&office] { office.click("BitBtn1"); });
                office.press(F2);
                office.press(F3);
            },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_job(office, "2601"); },
        // A registration numbers a section's steps in the order shown, and a call-up shows them by their start,
        // not in the order that 工程設定 built them: they are compared in that order.
        .stored =
            "select CD1, CD2, CD3, CD4, CD5, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_4, S_DATE1, E_DATE1 "
            "from DAT_K_KOUTEI order by CD1, CD4, CD5, CD2, E_KOUTEI_1",
        .fields = header_fields(true),
    };
    // What the steps' lines hold is swept with F3 above; here the start alone is typed before 工程設定.
    open_job(office, "2601");
    for (const test::FoundField& field : test::find_fields(office)) {
        const QString name = field.name.section(':', 0, 0);
        if (name.contains('.') &&
            std::ranges::find(scheduling.fields, name, &test::FieldRule::name) == scheduling.fields.end())
            scheduling.fields.push_back({.name = name, .skip = true, .reason = "a step's line, swept with F3"});
    }
    // The method to call up: 3 at first, then the one that the code field showed when it was registered.
    const auto method = std::make_shared<QString>();
    const test::FieldScreen master{
        .page = "工期マスター設定",
        .open =
            [method](test::Office& office) {
                *method = "3";
                open_editor(office);
            },
        // Its question on the section shown is answered yes.
        .keep = [](test::Office& office) { office.click("SpeedButton1"); },
        .call_up =
            [method](test::Office& office, const test::FieldTexts& shown) {
                *method = QString::number(text::int_or(text::to_half_width(shown.at("KIN_01"))));
                open_editor(office);
            },
        .stored =
            "select KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_4 from MAS_K_KOUTEI "
            "order by KU_KOUJI, CD1, CD2",
        .fields =
            {
                {.name = "E_KOUJI_1",
                 .comes_back = [](const QString& left) { return left.isEmpty() ? QString{"基礎工事"} : left; },
                 .text = true,
                 .reason = "a section's name, of no caption of its own (the 工法CD found above it is the method's): "
                           "emptied, it is stored as none, and a call-up leaves the name that the field holds, at a "
                           "start the section's own"},
            },
        .dialog = "Form6",
        .emptied_rows_go = true,
        .ready = [method](test::Office& office) { call_up_method(office, *method); },
    };
    // The holidays' page of the editor keeps no field: its period is set afresh each time the editor is shown, and what
    // it registers is the days marked in its list.
    test::sweep_fields(office, "schedule", {job, scheduling, master});
}

}  // namespace
