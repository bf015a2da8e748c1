#include "materialsmaster/screens/master_window.h"
#include "platform/db/schema.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

/// The materials of the first middle: a pipe and its clamp.
void fill_materials(test::Office& office) {
    db::run_script(office.shared(), R"(
        delete from MAS_BUZAI;
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI, KIN_01, KIN_02, KIN_06, NAME03, S_CD,
            KU_KAMOKU, KETA, B_CD) values (1, 1, 1, '単管', '4m', '本', 900, 1200, 1500, '在庫', 7, 301, 0, 'T-1');
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, TANI, KIN_01, KIN_02)
            values (1, 1, 2, 'クランプ', '個', 300, 400);)");
}

/// A small master: two majors, two middles of the first, its materials, units, a trader and an account item.
void fill_master(test::Office& office) {
    db::run_script(office.shared(), R"(
        delete from LOOK_TANI;
        delete from LOOK_KAMOKU;
        insert into LOOK_KAMOKU (CD, NAME) values (301, '仮設');
        insert into MAS_SIIRE (T_CD, T_NAME01, T_NAME03) values (7, '株式会社大和', '大和');
        insert into MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01) values (1, 1, '仮設');
        insert into MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01) values (2, 2, '木工');
        insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01) values (1, 1, 1, '足場');
        insert into MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01) values (2, 1, 2, '養生');
        insert into LOOK_TANI (CD, NAME) values (1, '本');
        insert into LOOK_TANI (CD, NAME) values (2, '個');)");
    fill_materials(office);
}

void open_page(test::Office& office, const QString& page) {
    office.start<materialsmaster::MasterWindow>();
    office.choose("PageControl1", page);
}

test::FieldScreen list_page(const QString& page, const QString& stored, std::vector<test::FieldRule> fields = {},
                            const std::function<void(test::Office&)>& before = {}) {
    return {
        .page = page,
        .open =
            [page, before](test::Office& office) {
                if (before) before(office);
                open_page(office, page);
            },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [page](test::Office& office, const test::FieldTexts&) { open_page(office, page); },
        .stored = stored,
        .fields = std::move(fields),
        // A row emptied of every text is not registered, and the next takes its place.
        .emptied_rows_go = true,
    };
}

// The price tool and the search words are no part of the material: each is swept where it is kept, or not at all.
const std::vector<test::FieldRule> tools_of_the_page{
    {.name = "Edit1", .skip = true, .reason = "a search word, which the registration clears to show the whole list"},
    {.name = "Edit2", .skip = true, .reason = "a search word, which the registration clears to show the whole list"},
    {.name = "ComboBox1", .skip = true, .reason = "the price tool's target, swept with the price tool"},
    {.name = "ComboBox2", .skip = true, .reason = "the price tool's base, swept with the price tool"},
    {.name = "KIN_01", .skip = true, .reason = "the price tool's rate, swept with the price tool"},
};

std::vector<test::FieldRule> materials_fields() {
    std::vector<test::FieldRule> fields = tools_of_the_page;
    // A material of a negative price is a discount: the calculator truncates -1000/3 to a list price of -333, and
    // the price tool passes over the rows of a base below 0.
    for (const QString price : {"KIN_01", "KIN_02", "KIN_06"}) {
        fields.push_back({.name = "DBGrid3." + price,
                          .range = text::NumberRange{},
                          .reason = "a price may be below 0, as the calculator and the price tool give it"});
    }
    fields.push_back({.name = "DBGrid3.NAME01",
                      .current_row_alone = true,
                      .reason = "two materials of one name, description and unit are one: the later replaces the "
                                "earlier as they are registered, so the later rows keep names of their own"});
    fields.push_back({.name = "DBGrid3.B_CD",
                      .comes_back_in_row =
                          [](int record, const QString& left) {
                              return left.isEmpty() ? QString{"1-1-%1"}.arg(10 * record, 5, 10, QChar{'0'}) : left;
                          },
                      .text = true,
                      .reason = "the material's own code, written as the office likes (A-100), and given the code of "
                                "its place when it is registered without one"});
    return fields;
}

test::FieldScreen materials_page() {
    test::FieldScreen page = list_page(
        "部　材",
        "select BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI, KIN_01, KIN_02, KIN_06, NAME03, S_CD, KU_KAMOKU, "
        "KETA, B_CD from MAS_BUZAI order by 1, 2, 3",
        // Each value from the same two materials: the row added by one is not the last of the next.
        materials_fields(), fill_materials);
    // A material is registered by its name or its description: a row of prices alone, as the calculator leaves one
    // added, is no material.
    page.rows_named_by = {"NAME01", "NAME02"};
    // A material's trader is picked from the traders, whose search words keep nothing.
    page.other_dialogs = {
        {.name = "trad_sen2", .reason = "the trader picker, which keeps nothing but the code picked"}};
    return page;
}

/// The price tool keeps nothing of its own: 計算 rewrites the prices of the list, and its settings stay as they were
/// set until the program ends.
test::FieldScreen price_tool(test::Office& office) {
    std::vector<test::FieldRule> fields;
    open_page(office, "部　材");
    // A rule holds for its column in every row, so the later rows and the one added need none of their own.
    for (const test::FoundField& field : test::find_fields(office)) {
        const QString name = field.name.section(':', 0, 0);
        if ((name.startsWith("DBGrid3.") || name.startsWith("Edit")) &&
            std::ranges::find(fields, name, &test::FieldRule::name) == fields.end()) {
            fields.push_back({.name = name, .skip = true, .reason = "of the list, swept on its page"});
        }
    }
    for (const QString combo : {"ComboBox1", "ComboBox2"}) {
        fields.push_back({.name = combo,
                          .skip = true,
                          .reason = "a choice of the price columns without a caption: a text that names none is "
                                    "refused in words that name that text"});
    }
    return {
        .page = "価格計算",
        .open = [](test::Office& office) { open_page(office, "部　材"); },
        .keep = [](test::Office& office) { office.click("SpeedButton2"); },
        .call_up = [](test::Office&, const test::FieldTexts&) {},
        .stored = "select BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, KIN_01, KIN_02, KIN_06 from MAS_BUZAI order by 1, 2, 3",
        .fields = std::move(fields),
    };
}

/// 修正 renames the first material of the list in the masters at once, and shows its new names as the old the next
/// time.
test::FieldScreen rename_dialog() {
    const auto open = [](test::Office& office) {
        open_page(office, "部　材");
        test::click_cell(office.grid("DBGrid3"), 1, "NAME01");
        office.press(Shift + F2);
    };
    return {
        .page = "部材名称修正",
        .open = open,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
        .stored = "select BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI from MAS_BUZAI order by 1, 2, 3",
        .dialog = "Form3",
        .emptied_rows_go = true,
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                // The first material of the list, which is the first of the master.
                const auto stored = [](const QString& text) { return text.isEmpty() ? "NULL" : text; };
                QStringList after = before;
                QStringList columns = after.front().split('|');
                columns[3] = stored(shown.at("Edit2"));
                columns[4] = stored(shown.at("Edit4"));
                columns[5] = stored(shown.at("Edit8"));
                after.front() = columns.join('|');
                return after;
            },
    };
}

/// 置換 from the pipe's name: it opens with the pipe's name and description as the texts searched for and as their
/// replacements, and replaces both at once in the master, in the pipe alone, which it shows as the texts searched for
/// the next time.
test::FieldScreen replace_dialog() {
    const auto call_up = [](test::Office& office) {
        open_page(office, "部　材");
        test::click_cell(office.grid("DBGrid3"), 1, "NAME01");
        office.press(Shift + F1);
    };
    const QString searched =
        "a text searched for, which the dialog opens with as the current material's: typed "
        "over, it finds no material, and the replacement is never tried";
    const QString row_caption = "the caption of its row stands before the text searched for";
    std::vector<test::FieldRule> fields{
        {.name = "Edit1", .skip = true, .reason = searched},
        {.name = "Edit3", .skip = true, .reason = searched},
        {.name = "Edit2", .caption = "名称", .reason = row_caption},
        {.name = "Edit4", .caption = "摘要", .reason = row_caption},
    };
    // The lines of the remark, the unit and the code, and the second lines of the name and the description, count
    // only where the first two search nothing; the dialog opens each time with them empty.
    for (const char* name :
         {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"}) {
        fields.push_back({.name = name,
                          .comes_back = [](const QString&) { return QString{}; },
                          .reason = "a line that the dialog opens empty, as it does for every material"});
    }
    return {
        .page = "文字列置換",
        // Each value from the same two materials.
        .open =
            [call_up](test::Office& office) {
                fill_materials(office);
                call_up(office);
            },
        .keep = [](test::Office& office) { office.click("Button1"); },
        // In a program started afresh, so that the dialog shows the master as it is stored.
        .call_up = [call_up](test::Office& office, const test::FieldTexts&) { call_up(office); },
        .stored = "select BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02 from MAS_BUZAI order by 1, 2, 3",
        .fields = std::move(fields),
        .dialog = "Form7",
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                QStringList after;
                for (const QString& row : before) {
                    QStringList columns = row.split('|');
                    // A text that the replacement empties is none.
                    const auto stored = [](const QString& text) { return text.isEmpty() ? "NULL" : text; };
                    if (columns[3] == shown.at("Edit1") && columns[4] == shown.at("Edit3")) {
                        columns[3] = stored(shown.at("Edit2"));
                        columns[4] = stored(shown.at("Edit4"));
                    }
                    after << columns.join('|');
                }
                return after;
            },
    };
}

/// 単位変換 from the first unit of the list: every material of that unit takes the new one at once.
test::FieldScreen unit_dialog() {
    const auto call_up = [](test::Office& office) {
        open_page(office, "単　位");
        office.press(Shift + F1);
    };
    return {
        .page = "単位変換",
        // The list of units as the master's: the sweep of its page leaves other units.
        .open =
            [call_up](test::Office& office) {
                fill_materials(office);
                db::run_script(office.shared(), R"(
                    delete from LOOK_TANI;
                    insert into LOOK_TANI (CD, NAME) values (1, '本');
                    insert into LOOK_TANI (CD, NAME) values (2, '個');)");
                call_up(office);
            },
        .keep = [](test::Office& office) { office.click("Button1"); },
        .call_up = [call_up](test::Office& office, const test::FieldTexts&) { call_up(office); },
        .stored = "select BL_KUBUN, BM_KUBUN, BS_KUBUN, TANI from MAS_BUZAI order by 1, 2, 3",
        .fields = {{.name = "Edit7",
                    .skip = true,
                    .reason = "the unit replaced, which the dialog opens with as the list's current one: typed over, "
                              "it finds no material"},
                   {.name = "Edit8",
                    .comes_back = [](const QString&) { return QString{}; },
                    .reason = "the dialog opens without a new unit each time"}},
        .dialog = "Form4",
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                // 実行 passes over a new unit left empty, as the dialog has always done.
                if (shown.at("Edit8").trimmed().isEmpty()) return before;
                QStringList after;
                for (const QString& row : before) {
                    QStringList columns = row.split('|');
                    if (columns[3] == shown.at("Edit7")) columns[3] = shown.at("Edit8");
                    after << columns.join('|');
                }
                return after;
            },
    };
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    fill_master(office);
    const std::vector<test::FieldScreen> screens{
        list_page("大項目", "select BL_KUBUN, NAME01, NAME02 from MAS_KOUSYU_01 order by BL_KUBUN"),
        list_page("中項目", "select BL_KUBUN, BM_KUBUN, NAME01 from MAS_KOUSYU_02 order by BL_KUBUN, BM_KUBUN"),
        materials_page(),
        list_page("単　位", "select CD, NAME from LOOK_TANI order by CD",
                  {{.name = "DBGrid7.NAME",
                    .current_row_alone = true,
                    .reason = "a unit is one of its name: the later of two rows of one name replaces the earlier"}}),
        price_tool(office),
        rename_dialog(),
        replace_dialog(),
        unit_dialog(),
    };
    test::sweep_fields(office, "materialsmaster", screens);
}

TEST(Fields, EverySearchWord) {
    test::Office office;
    fill_master(office);
    db::run_script(office.shared(), R"(
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02) values (1, 1, 3, '単管%', '6m');
        insert into MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02) values (1, 1, 4, '単管_継手', null);)");
    std::vector<test::SearchRule> tools;
    for (const char* name : {"ComboBox1", "ComboBox2", "KIN_01"})
        tools.push_back({.name = name, .skip = true, .reason = "the price tool, which changes the prices of the list"});
    const test::SearchScreen materials{
        .page = "部材",
        .open = [](test::Office& office) { open_page(office, "部　材"); },
        .search = [](test::Office& office) { office.click("SpeedButton1"); },
        .list = "DBGrid3",
        .key = "NAME01",
        .rows = R"(select NAME01, NAME01 as "名称・摘要の一部", NAME02 as "名称・摘要の一部" from MAS_BUZAI
                   where BL_KUBUN = 1 and BM_KUBUN = 1 and E_DATE04 is null)",
        .fields = tools,
    };
    test::sweep_searches(office, "materialsmaster", {materials});
}

}  // namespace
