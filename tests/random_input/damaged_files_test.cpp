#include <gmock/gmock.h>

#include <cmath>

#include "common/screens/form_state.h"
#include "common/screens/program.h"
#include "common/store/databases.h"
#include "common/store/login_file.h"
#include "damage.h"
#include "damaged_files.h"
#include "materialsmaster/store/system_settings.h"
#include "ordering/store/slips/slip_texts.h"
#include "pictureledger/store/photo_folder.h"
#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/formula.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_layout_file.h"
#include "platform/ui/layout.h"
#include "platform/ui/window.h"
#include "salesassist/rules/funding/insurance.h"
#include "salesassist/store/funding/tariffs.h"
#include "support/login.h"

namespace {

using test::DamagedFiles;

TEST_F(DamagedFiles, LoginAndSettings) {
    test::log_in(site.shared());
    const auto in_force = common::read_login_file().value();
    read_damaged("USER.inf", [&] {
        if (const auto login = common::read_login_file()) common::proven_staff(site.shared(), *login);
        // The hand-over to the document archive reads the file before it writes two lines more.
        common::write_hand_over(in_force, 12, "山田様");
        EXPECT_EQ(common::read_login_file().value().hand_over[1], "山田様");
    });
    read_damaged("holventa.conf", [] { sys::setting("login_key"); });
}

TEST_F(DamagedFiles, DatabaseLocations) {
    sys::write_lines("NET.TXT", {"..\\HOLVENTA.FDB", "", "..\\exe", "", "", "..\\HOLVENTA2.FDB"});
    read_damaged("NET.TXT", [&] {
        common::net_line(common::NetLine::server_folder);
        common::second_database();
        // A server is not tried: a damaged name could be anybody's.
        if (const db::Address address = common::shared_database(); address.server.isEmpty()) {
            db::Connection{address}.value("select 1 from RDB$DATABASE");
        }
    });
}

/// Files whose first lines are settings. A damaged one gives another setting, or a message.
TEST_F(DamagedFiles, SettingFiles) {
    const struct {
        QString file;
        QStringList lines;
        std::function<void()> read;
    } cases[] = {
        {"pro_title.inf", {"工務店の見積"}, [] { common::product_title("HOLVENTA"); }},
        {"SHASHIN_FOLDER.inf", {"..\\写真"}, [] { pictureledger::job_folder("2301"); }},
        {"完了報告書.TXT",
         {"一、工事は完了しました。", "二、検査を受けました。"},
         [] { ordering::own_text("完了報告書.TXT"); }},
        {"SYSTEM.DAT",
         {"X0=120", "Y0=40", "会社名１=" + text::encode(u"山田工務店").toHex().toUpper() + "00", "工種=2",
          "単価桁数=1"},
         [] { materialsmaster::load_system_settings(); }},
    };
    for (const auto& [file, lines, read] : cases) {
        sys::write_lines(file, lines);
        read_damaged(file, read);
    }
}

TEST_F(DamagedFiles, GridLayoutAndFormState) {
    const ui::GridColumn columns[] = {{.field = "CD", .title = "番号", .font_points = 9},
                                      {.field = "NAME", .width = 120}};
    db::Dataset rows{site.shared()};
    rows.open("select CD, NAME from MAS_SYAIN");
    ui::Window form{"Form1", "form"};
    auto* grid = new ui::Grid{"DBGrid1", rows, columns};
    ui::layout::Column{new ui::Edit{"Edit1", {.text = "文字"}}, new ui::CheckBox{"CheckBox1", "印"},
                       new ui::RadioGroup{"RadioGroup1", "択", {"甲", "乙"}}, grid}
        .fill(&form);

    common::save_form_state("STATE.DAT", form);
    read_damaged("STATE.DAT", [&] { common::load_form_state("STATE.DAT", form); });
    ui::write_grid_layout("GRID.DFM", columns);
    read_damaged("GRID.DFM", [&] {
        ui::save_load_grid_layout("GRID.DFM", *grid);
        grid->viewport()->grab({0, 0, 300, 100});
    });
}

/// A premium is a sum of yen, or a message that names the line of the rate file that is wrong.
TEST_F(DamagedFiles, RateFile) {
    using namespace salesassist::funding;
    sys::write_lines(insurance_file_name, built_in_insurance_rates());
    const QStringList discounts{no_earthquake_cover, "耐震等級２", "建築年割引"};
    read_damaged(insurance_file_name, [&] {
        // A new calculator, as the file may keep its size and time through the damage.
        const QStringList rates = stored_tariffs(site.shared()).insurance_rates();
        for (int i = 0; i < 12; ++i) {
            const Cover cover{.prefecture = prefectures().value(int(random() % 48)),
                              .structure = structures.value(int(random() % 5)),
                              .years = int(random() % 37),
                              .amount = double(random() % 50'000'000)};
            try {
                const double fire = fire_premium(rates, cover);
                const double earthquake = earthquake_premium(rates, cover, discounts[i % discounts.size()]);
                EXPECT_TRUE(std::isfinite(fire) && fire >= 0) << fire;
                EXPECT_TRUE(std::isfinite(earthquake) && earthquake >= 0) << earthquake;
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.message().toStdString(), testing::MatchesRegex("保険2.TXT の [0-9]+ 行目の.*"));
            }
        }
    });
}

TEST_F(DamagedFiles, Formulas) {
    for (int round = 0; round < scaled(10 * rounds); ++round) {
        const QString formula = text::decode(test::damaged("(1.5+2)*-3/(4-1)^2", random));
        EXPECT_TRUE(std::isfinite(text::equ_to_double(formula).value_or(0))) << formula.toStdString();
    }
}

}  // namespace
