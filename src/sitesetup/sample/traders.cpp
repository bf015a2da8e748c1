#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

struct Trader {
    int code;
    QString name;
    QString short_name;
    QString key;
    int work_type;
    QString address;
    QString contact;
    bool is_person = false;
};

const Trader traders[] = {
    {101, "朝日仮設株式会社", "朝日仮設", "ｱｻﾋｶｾﾂ", 101, "東町5-2-1", "村上"},
    {102, "有限会社岩本基礎工業", "岩本基礎工業", "ｲﾜﾓﾄｷｿｺｳｷﾞｮｳ", 201, "北山町318", "岩本"},
    {103, "緑野木材株式会社", "緑野木材", "ﾐﾄﾞﾘﾉﾓｸｻﾞｲ", 301, "港町1-12", "杉山"},
    {104, "大石　源太", "大石建築", "ｵｵｲｼｹﾝﾁｸ", 302, "北山町77-4", "大石", true},
    {105, "株式会社川口瓦店", "川口瓦店", "ｶﾜｸﾞﾁｶﾜﾗﾃﾝ", 401, "湖西町92", "川口"},
    {106, "有限会社久保田外装", "久保田外装", "ｸﾎﾞﾀｶﾞｲｿｳ", 402, "東町3-9-6", "久保田"},
    {107, "近藤塗装店", "近藤塗装店", "ｺﾝﾄﾞｳﾄｿｳﾃﾝ", 403, "本町4-1-22", "近藤"},
    {108, "三和野建材株式会社", "三和野建材", "ｻﾝﾜﾉｹﾝｻﾞｲ", 501, "港町2-3", "望月"},
    {109, "インテリア清水株式会社", "ｲﾝﾃﾘｱ清水", "ｲﾝﾃﾘｱｼﾐｽﾞ", 601, "本町1-6-3", "清水"},
    {110, "有限会社関根電気", "関根電気", "ｾｷﾈﾃﾞﾝｷ", 701, "東町1-14-8", "関根"},
    {111, "株式会社滝沢設備", "滝沢設備", "ﾀｷｻﾞﾜｾﾂﾋﾞ", 702, "湖西町155-2", "滝沢"},
    {112, "東緑住設株式会社", "東緑住設", "ﾄｳﾘｮｸｼﾞｭｳｾﾂ", 703, "港町3-20", "長谷川"},
};

}  // namespace

void add_traders(const Books& books) {
    constexpr int ordinary_account = 1;
    for (const Trader& trader : traders) {
        books.tx.insert("MAS_SIIRE", {{"T_CD", trader.code},
                                      {"T_KEY", trader.key},
                                      {"T_NAME01", trader.name},
                                      {"T_NAME03", trader.short_name},
                                      {"T_ZIP_CD", "420-9902"},
                                      {"T_ADD_1", "静岡県緑野市" + trader.address},
                                      {"T_TANTOU", trader.contact},
                                      {"T_TEL", QString{"054-000-5%1"}.arg(trader.code)},
                                      {"T_FAX", QString{"054-000-6%1"}.arg(trader.code)},
                                      {"KU_KOUSYU", trader.work_type},
                                      {"KU_UKEOI", trader.is_person ? 1 : 0},
                                      {"KU_TAX", 0},
                                      {"GINKOU_CD", "9901"},
                                      {"GINKOU_NAME", "緑野信用金庫"},
                                      {"GINKOU_S_CD", "001"},
                                      {"GINKOU_S_NAME", "本店"},
                                      {"GINKOU_KOUZA_CD", ordinary_account},
                                      {"GINKOU_KOUZA_KANA", trader.key},
                                      {"E_DATE01", books.today.addYears(-11)}});
    }
}

db::Value trader_short_name(const Books& books, int code) {
    return books.shared.value("select T_NAME03 from MAS_SIIRE where T_CD = :T_CD", {{"T_CD", code}});
}

}  // namespace sitesetup::sample
