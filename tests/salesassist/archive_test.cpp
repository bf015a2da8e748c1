#include <QFile>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "sales_office.h"

namespace salesassist {
namespace {

struct Archive : SalesOffice {
    Archive() {
        sys::write_bytes("docarchive", "");
        QFile::setPermissions(sys::resolve("docarchive"), QFile::ReadOwner | QFile::ExeOwner);
        fill_in({{"E_T_NAME01", "山田 \"太郎\", 花子"}, {"E_KIN_15", "800"}});
    }

    static QStringList lines_of(const QString& path) { return sys::read_lines(path).value_or(QStringList{}); }
};

TEST_F(Archive, ARegisteredCustomerIsHandedOverWithThreeFiles) {
    const QStringList login = lines_of("USER.inf").mid(0, 8);
    expect_message("お客様を登録するか、呼び出してください。");
    press(F7);
    EXPECT_THAT(programs.started(), IsEmpty());

    register_customer();
    Sheet& sheet = window->desk().sheet;
    for (const char* field : {"kin_hiyou_12", "kin_hiyou_01_12", "kin_siharai11_3", "koutei_15_3", "HI16"})
        sheet.set_text(field, "7");
    sys::make_folder_path("c:\\");
    sys::write_bytes("c:\\営業CSV", "in the way");
    press(F7);
    EXPECT_THAT(programs.started(), ElementsAre("docarchive.exe"));
    EXPECT_EQ(lines_of("USER.inf"), (login + QStringList{text("E_T_CD"), text("E_T_NAME01")}));

    const QStringList customer = lines_of("c:\\営業CSV\\お客様情報.CSV");
    ASSERT_EQ(customer.size(), 71);
    EXPECT_EQ(customer[1], R"("お客様名","山田 ""太郎"", 花子")");
    EXPECT_EQ(customer[8], R"("生年月日","//")");
    EXPECT_EQ(customer[68], R"("自己資金","8,000,000")");

    const QStringList funding = lines_of("c:\\営業CSV\\資金情報.CSV");
    ASSERT_EQ(funding.size(), 46);
    EXPECT_EQ(funding[6], R"("借入合計","","","","","","","","","","")");
    EXPECT_EQ(funding[19], '"' + sheet.text("E_k12") + R"(","7")");
    EXPECT_THAT(funding.mid(40, 2), ElementsAre(R"("借入３")", R"("借入申込金・事務手数料","7")"));

    const QStringList schedule = lines_of("c:\\営業CSV\\工程と資金.CSV");
    ASSERT_EQ(schedule.size(), 39);
    EXPECT_EQ(schedule[18], R"("土地資金/仲介手数料","//7","","","")");
    EXPECT_THAT(schedule.mid(37), ElementsAre(R"("完成引渡金","30","","","7")", R"("7")"));
}

TEST_F(Archive, AMissingLoginFileIsWrittenWithTheLoginInForce) {
    register_customer();
    const QStringList login = lines_of("USER.inf").mid(0, 8);
    common::remove_login_file();
    press(F7);
    EXPECT_EQ(lines_of("USER.inf"), (login + QStringList{text("E_T_CD"), text("E_T_NAME01")}));
}

TEST_F(Archive, ItDoesNotStartOnTheWrongCustomerOrWithoutItsFiles) {
    register_customer();
    sys::make_folder_path("c:\\営業CSV\\資金情報.CSV");
    expect_error("資金情報.CSV");
    press(F7);

    sys::write_lines("USER.inf", {"", "1"});
    expect_error("USER.inf");
    press(F7);

    sys::remove_file("docarchive");
    expect_error("プログラムフォルダーに「docarchive」がありません。");
    press(F7);
    EXPECT_THAT(programs.started(), IsEmpty());
    EXPECT_THAT(lines_of("USER.inf"), ElementsAre("", "1"));
}

}  // namespace
}  // namespace salesassist
