#include "sitesetup/rows.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

struct District {
    int code;
    QString postal_code;
    QString town;
};

const District centre{1, "420-9901", "本町"};
const District east{2, "420-9902", "東町"};
const District north{3, "420-9903", "北山町"};
const District lakeside{4, "420-9904", "湖西町"};

/// Codes of LOOK_LANK.
enum class Rank { e = 1, d, c, b, a, contracted = 9, former, lost = 98 };

/// Codes of LOOK_E_KUBUN.
enum class Wish { land_and_house = 1, house, rebuilding, extension, refit };

struct Customer {
    QString name;
    QString key;
    District district;
    QString street;
    Rank rank;
    Wish wish;
    int first_met;  ///< LOOK_MENDAN
    Staff salesperson;
    int age;
    int days_known;
};

using enum Staff;

// Their codes are their positions, from 1.
const Customer customers[] = {
    {"渡辺　修", "ﾜﾀﾅﾍﾞ ｵｻﾑ", north, "25-1", Rank::former, Wish::rebuilding, 1, retired, 66, 3950},
    {"中村　和夫", "ﾅｶﾑﾗ ｶｽﾞｵ", centre, "3-4-9", Rank::former, Wish::house, 5, retired, 52, 2120},
    {"小林　直樹", "ｺﾊﾞﾔｼ ﾅｵｷ", east, "2-11-5", Rank::former, Wish::land_and_house, 3, president, 41, 1030},
    {"吉田　恵子", "ﾖｼﾀﾞ ｹｲｺ", lakeside, "208", Rank::former, Wish::house, 1, second_site_manager, 47, 660},
    {"山本　隆", "ﾔﾏﾓﾄ ﾀｶｼ", centre, "1-7-12", Rank::former, Wish::refit, 7, president, 70, 290},
    {"松本　翔太", "ﾏﾂﾓﾄ ｼｮｳﾀ", east, "4-6-2", Rank::former, Wish::land_and_house, 9, salesperson, 34, 380},
    {"井上　亮", "ｲﾉｳｴ ﾘｮｳ", north, "140-8", Rank::former, Wish::house, 5, salesperson, 38, 310},
    {"佐藤　健太", "ｻﾄｳ ｹﾝﾀ", east, "1-3-16", Rank::contracted, Wish::house, 5, salesperson, 36, 240},
    {"鈴木　一郎", "ｽｽﾞｷ ｲﾁﾛｳ", lakeside, "63-2", Rank::contracted, Wish::rebuilding, 1, second_site_manager, 55, 170},
    {"高橋　美咲", "ﾀｶﾊｼ ﾐｻｷ", centre, "5-2-7", Rank::contracted, Wish::land_and_house, 9, president, 33, 90},
    {"田中　裕介", "ﾀﾅｶ ﾕｳｽｹ", north, "9-14", Rank::a, Wish::house, 5, salesperson, 37, 60},
    {"伊藤　真理", "ｲﾄｳ ﾏﾘ", east, "6-1-3", Rank::b, Wish::land_and_house, 3, president, 31, 40},
    {"山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", centre, "2-9-1", Rank::b, Wish::refit, 7, salesperson, 62, 30},
    {"斎藤　大樹", "ｻｲﾄｳ ﾀﾞｲｷ", lakeside, "301-6", Rank::c, Wish::land_and_house, 9, second_site_manager, 29, 18},
    {"森　由香里", "ﾓﾘ ﾕｶﾘ", east, "3-15-4", Rank::d, Wish::extension, 4, president, 45, 7},
    {"池田　拓也", "ｲｹﾀﾞ ﾀｸﾔ", north, "52", Rank::e, Wish::land_and_house, 5, salesperson, 28, 0},
    {"橋本　進", "ﾊｼﾓﾄ ｽｽﾑ", centre, "4-8-20", Rank::lost, Wish::house, 6, salesperson, 44, 150},
};

void add_family(const Books& books, int code, const Customer& customer, QDate birthday) {
    const QString surname = customer.name.section("　", 0, 0) + "　";
    insert_rows(
        books.tx, "MAS_TOKUI_KAZOKU", {"T_CD", "CNT", "NAME", "ZOKUGARA", "DATE_BIRTH"},
        {
            {code, 1, surname + (code % 2 ? "薫" : "千尋"), "配偶者", birthday.addDays(500)},
            {code, 2, surname + (code % 2 ? "陽菜" : "蓮"), code % 2 ? "長女" : "長男", birthday.addMonths(320)},
        });
}

}  // namespace

void add_customers(const Books& books) {
    constexpr int private_person = 1;
    for (const Customer& customer : customers) {
        const int code = books.tx.next_id("TOKUI_ID");
        const QDate birthday = books.today.addYears(-customer.age).addDays(-19 * code);
        const bool at_lakeside = customer.district.code == lakeside.code;
        books.tx.insert("MAS_TOKUI", {{"T_CD", code},
                                      {"CD_SITEN", at_lakeside ? Office::branch : Office::head},
                                      {"T_KEY", customer.key},
                                      {"T_NAME01", customer.name},
                                      {"T_ZIP_CD", customer.district.postal_code},
                                      {"T_ADD_1", "静岡県緑野市" + customer.district.town + customer.street},
                                      {"T_TEL", QString{"054-000-%1"}.arg(2000 + code)},
                                      {"BIKOU_02", QString{"090-0000-%1"}.arg(2000 + code)},
                                      {"BIKOU_04", QString{"customer%1@example.com"}.arg(code)},
                                      {"CD_TANTOU_1", customer.salesperson},
                                      {"CD_TIKU", customer.district.code},
                                      {"KU_UKEOI", private_person},
                                      {"KU_RANK", customer.rank},
                                      {"KU_MENDAN", customer.first_met},
                                      {"KU_EIGYOU", customer.wish},
                                      {"DATE_BIRTH", birthday},
                                      {"E_DATE01", books.today.addDays(-customer.days_known)}});
        add_family(books, code, customer, birthday);
    }
}

}  // namespace sitesetup::sample
