#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/rules/import_lines.h"
#include "common/screens/form_state.h"
#include "common/store/login_file.h"
#include "common/store/materials_import.h"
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
#include "support/login.h"

namespace {

constexpr int rounds = 300;

/// The bytes after a few cuts, repeats and insertions of what parsers trip over.
QByteArray damaged(QByteArray bytes, std::mt19937& random) {
    static const QByteArrayList snags{"\"",   "'",        ",",           "=",     "\r\n", "\t",
                                      "(",    ")",        "^",           "-",     "#",    ".",
                                      "\x81", "\xFF\xFE", "99999999999", "1e999", "end",  QByteArray(1, '\0')};
    for (int changes = 1 + random() % 6; changes > 0; --changes) {
        const qsizetype place = random() % (bytes.size() + 1);
        const qsizetype length = random() % 20;
        switch (random() % 3) {
            case 0: bytes.remove(place, length); break;
            case 1: bytes.insert(place, bytes.mid(place, length).repeated(1 + random() % 40)); break;
            default: bytes.insert(place, snags[random() % snags.size()]);
        }
    }
    return bytes;
}

struct DamagedFiles : testing::Test {
    /// Damages a sound file again and again. Reading it may fail, but only with a message for the user.
    void read_damaged(const QString& file, const std::function<void()>& read) {
        const QByteArray sound = sys::read_bytes(file).value();
        for (int round = 0; round < rounds; ++round) {
            sys::write_bytes(file, damaged(sound, random));
            try {
                read();
            } catch (const Failure& failure) {
                EXPECT_FALSE(failure.message().isEmpty());
            }
        }
    }

    test::Site site;
    std::mt19937 random{1};
};

TEST_F(DamagedFiles, LoginAndSettings) {
    test::log_in(site.shared());
    read_damaged("USER.inf", [&] {
        if (const auto login = common::read_login_file()) common::proven_staff(site.shared(), *login);
    });
    read_damaged("holventa.conf", [] { sys::setting("login_key"); });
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

TEST_F(DamagedFiles, MaterialsImportAndFormulas) {
    std::vector<int> targets;
    for (const common::ImportTarget& target : common::import_targets()) targets.push_back(target.code);
    sys::write_lines("list.csv",
                     {"名称,摘要,単位,数量,単価", "\"柱,杉\",105角,本,12,\"3,400\",1,2,3", "土台\t桧\tm\t1.5\t▲20"});
    read_damaged("list.csv", [&] {
        for (const QString& line : common::stage_import_file("list.csv")) {
            common::trimmed_import_fields(line);
            common::convert_line(line, targets);
        }
    });

    for (int round = 0; round < 10 * rounds; ++round) {
        const QString formula = text::decode(damaged("(1.5+2)*-3/(4-1)^2", random));
        EXPECT_TRUE(std::isfinite(text::equ_to_double(formula).value_or(0))) << formula.toStdString();
    }
}

}  // namespace
