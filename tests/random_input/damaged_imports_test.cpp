#include <gmock/gmock.h>

#include <QSet>
#include <algorithm>
#include <ranges>

#include "common/rules/import_lines.h"
#include "common/store/databases.h"
#include "common/store/materials_import.h"
#include "common/store/pick_list.h"
#include "damaged_files.h"
#include "platform/system/files.h"
#include "salesassist/store/customer_import.h"
#include "salesassist/store/import_mapping.h"
#include "support/office.h"

namespace {

using test::DamagedFiles;

/// Every line that the pick list does not take is one that the user is told of.
TEST_F(DamagedFiles, MaterialsImport) {
    common::LocalDatabase local{"WORK.fdb"};
    std::vector<int> targets;
    for (const common::ImportTarget& target : common::import_targets()) targets.push_back(target.code);
    sys::write_lines("list.csv",
                     {"名称,摘要,単位,数量,単価", "\"柱,杉\",105角,本,12,\"3,400\",1,2,3", "土台\t桧\tm\t1.5\t▲20"});
    read_damaged(
        "list.csv",
        [&] {
            const text::DelimitedText file = common::stage_import_file("list.csv");
            const auto& records = file.records;
            common::start_import_mapping(local, common::trimmed_import_fields(records.front().text, file.separator));
            const QString example = records.size() > 1 ? records[1].text : QString{};
            common::set_import_examples(local, common::trimmed_import_fields(example, file.separator));
            const auto refused = common::import_into_pick_list(local, file, 1, targets).refused;
            const auto empty = std::count_if(records.begin() + 1, records.end(),
                                             [](const text::Record& record) { return record.text.isEmpty(); });
            EXPECT_EQ(common::read_pick_list(local).size() + refused.size() + empty, records.size() - 1);
            for (const common::RefusedLine& line : refused) {
                const auto record = std::ranges::find(records, line.line, &text::Record::line);
                ASSERT_NE(record, records.end());
                EXPECT_EQ(common::convert_line(record->text, file.separator, targets).refusal, line.why);
            }
        },
        {}, rounds / 4);
}

/// Each line is a whole customer, in the record and in the master, or the user is told why it is not; and a file that
/// gives no customer changes nothing.
struct DamagedCustomerFiles : DamagedFiles {
    using Mode = salesassist::ImportMode;

    QSet<int> codes(const QString& table) {
        QSet<int> found;
        for (const db::Row& row : site.shared().rows("select T_CD from " + table)) found << row.at(0).integer();
        return found;
    }
    QStringList everything() {
        return test::rows_as_text(site.shared(), "select * from DAT_SOVAN_S order by T_CD") +
               test::rows_as_text(site.shared(), "select * from MAS_TOKUI order by T_CD");
    }

    void import(const text::DelimitedText& file, Mode mode) {
        using namespace salesassist;
        const auto& records = file.records;
        reset_import_mapping(local);
        list_import_columns(local, import_headings(records.front().text, file.separator));
        const std::vector<ImportColumn> columns = assigned_import_columns(local);
        if (columns.empty() || columns.front().target != customer_code_target) return;  // a message, and no import

        const QSet<int> before = codes("MAS_TOKUI");
        const QStringList everything_before = everything();
        try {
            const common::ImportOutcome outcome =
                import_customers(site.shared(), file, 1, columns, mode, [](qsizetype) {});
            QSet<int> refused;
            for (const common::RefusedLine& line : outcome.refused) {
                EXPECT_FALSE(line.why.isEmpty());
                EXPECT_EQ(std::ranges::find(records, line.line, &text::Record::line)->text, line.as_read);
                refused << line.line;
            }
            QSet<int> taken;
            for (const text::Record& record : records | std::views::drop(1)) {
                if (record.text.isEmpty() || refused.contains(record.line)) continue;
                const auto converted = convert_line(record.text, file.separator, columns);
                ASSERT_TRUE(converted.is_taken()) << record.text.toStdString();
                taken << converted.code;
            }
            const QSet<int> now = codes("MAS_TOKUI");
            EXPECT_EQ(codes("DAT_SOVAN_S"), now);
            EXPECT_EQ(now, mode == Mode::replace ? taken : before + taken);
        } catch (const Failure& failure) {
            EXPECT_FALSE(failure.message().isEmpty());
            EXPECT_EQ(everything(), everything_before) << failure.what();
        }
    }

    common::LocalDatabase local{"SOVAN.fdb"};
};

TEST_F(DamagedCustomerFiles, CustomerImport) {
    site.shared().run("insert into MAS_TOKUI (T_CD, T_NAME01) values (5, '旧五')");
    site.shared().run("insert into DAT_SOVAN_S (T_CD, T_CD2, T_NAME01) values (5, 5, '旧五')");
    sys::write_lines("in.CSV", {"顧客CD,ﾌﾘｶﾞﾅ,得意先名,TEL,〒,住所1,施工面積,営業担当CD,Eメール,備考1",
                                "7,ヤマダ,山田　太郎,03-1234-5678,100-0001,東京都千代田区,\"1,234.5\",2,a@b.jp,50％",
                                "8,スズキ,\"鈴木,花子\",,,,▲3,,,", "9\tタナカ\t田中\t\t\t大阪\t80\t1\t\t"});
    int round = 0;
    read_damaged(
        "in.CSV", [&] { import(salesassist::read_import_file("in.CSV"), ++round % 2 ? Mode::append : Mode::replace); },
        {}, rounds / 5);
}

}  // namespace
