#include "sitesetup/rows.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

struct Phrases {
    int field;
    QStringList texts;
};

const Phrases phrases[] = {
    {101, {"様邸　新築工事", "様邸　増改築工事", "様邸　外壁塗装工事"}},          // job name
    {102, {"材工共", "施主支給", "別途工事"}},                                    // remark of an estimate line
    {201, {"静岡県緑野市", "貴邸敷地内"}},                                        // site
    {202, {"地盤改良工事は別途とします。", "登記・ローン諸費用は含みません。"}},  // remark
    {203, {"提出日より30日間", "着工より約4ヶ月"}},                               // validity and period
    {204, {"契約時10%　上棟時60%　引渡時30%", "完成後一括"}},                     // payment
    {205, {"木造軸組工法　2階建", "ベタ基礎・外壁サイディング張り"}},             // outline
    {206, {"工事用の電気・水道は支給願います。"}},                                // other conditions
    {-102, {"現場渡し", "納期厳守", "残材は持ち帰りのこと"}},                     // remark of an order line
};

}  // namespace

void add_codes(const Books& books) {
    db::Transaction& tx = books.tx;
    insert_names(tx, "LOOK_TANI", {"式", "m", "㎡", "m3", "坪", "本", "枚", "台", "箇所", "ｾｯﾄ", "人工"});
    insert_names(tx, "LOOK_TIKU", {"中央", "東部", "北部", "湖西"});
    insert_names(tx, "LOOK_UKEOI", {"個人", "法人", "官公庁"});
    insert_names(tx, "LOOK_KOUZOU", {"新築", "増改築", "修繕"});
    insert_names(tx, "LOOK_KOUMIN", {"民間", "公共"});
    insert_rows(tx, "LOOK_HASUU", {"CD", "NAME"}, {{-1, "切り捨て"}, {1, "切り上げ"}, {2, "四捨五入"}});
    insert_names(tx, "LOOK_MENDAN",
                 {"紹介(お施主様)", "紹介(下請業者)", "紹介(不動産業者)", "社員紹介", "展示会", "ＴＶＣＭ", "折込広告",
                  "雑誌", "ＨＰ", "その他"});
    insert_names(tx, "LOOK_E_KUBUN", {"新築　土地無し", "新築　土地有り", "新築　建替え", "増改築", "改装"});
    insert_names(tx, "LOOK_E_KUBUN", {"アパート", "テナント"}, 11);
    insert_names(tx, "LOOK_OUTAI",
                 {"クレーム", "修理依頼", "工事依頼", "調査依頼", "アポイント確認", "要望伝言", "その他"}, 0);
    insert_rows(tx, "LOOK_KAMOKU", {"CD", "NAME", "KUBUN", "BANGOU"},
                {
                    {101, "材料費", 610},
                    {102, "住宅設備費", 611},
                    {201, "労務費", 620},
                    {301, "外注費", 630},
                    {401, "経　費", 640},
                    {402, "申請手数料", 641, 1},
                    {501, "その他", 690},
                });

    for (const auto& [field, texts] : phrases) {
        int position = 0;
        for (const QString& text : texts) tx.insert("LOOK_MEMO", {{"CD", field}, {"NAME", text}, {"CNT", position++}});
    }
}

}  // namespace sitesetup::sample
