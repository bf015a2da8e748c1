#include "ordering/rules/slips/clauses.h"

namespace ordering {
namespace {

constexpr int sixth_clause = 6;

}  // namespace

QStringList standard_terms() {
    return {"要領",
            "１；工事は、図面および仕様書に基づき、工期内に完成し、後片付けをした上検査を受け引渡しするものとする。",
            "２；当社の書面による承諾なく工事の施工を第三者に委任または譲渡しをしないこと。",
            "３；工事は労働基準に従って施工のこと。",
            "４；当社の安全規則を必ず守り、職場では安全帽、命綱等保護具を必ず使用のこと。",
            "５；支給材（品）などはこれを丁寧に扱うは勿論、保管に十分注意し、万一これを破損または紛失したときは直ちに弁"
            "償のこと。",
            "６；工事は設計図面、仕様書、工程表等に基づいて入念に施工し、見積内訳書に明示されていないものでも、施工上必"
            "要なものは総て無償で施工すること。",
            "７；追加工事が生じた場合は、担当者に速やかに連絡し追加発注書の発行を受けてください。",
            "８；請求書は、本請書を流用するか本請書のコピーを添付してください。"};
}

QStringList order_form_terms() {
    const QString ending = "無償で施工すること。";
    QStringList terms = standard_terms();
    terms[sixth_clause].chop(ending.size());
    terms.insert(sixth_clause + 1, ending);
    return terms;
}

QStringList portrait_terms() {
    QStringList terms = standard_terms();
    terms[sixth_clause].replace("施工すること。", "施工する事");
    return terms;
}

QStringList landscape_terms() {
    QStringList terms{"注文条項："};
    for (const QString& clause : standard_terms().mid(1, sixth_clause)) terms << "* " + clause;
    return terms;
}

QStringList completion_checks() {
    return {"完了確認項目",
            "",
            "前工程の不備等　問題　　有　　無",
            "",
            "駐車　　　敷地内　　路上　　駐車場",
            "",
            "お施主様への挨拶　　　",
            "",
            "近隣への挨拶　　　",
            "",
            "完了後の清掃片付け　　　確認　　　　有　　　無",
            "",
            "その他現場で気付いた事等"};
}

}  // namespace ordering
