#include "sitesetup/rows.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

/// Codes of LOOK_OUTAI, and that of an inspection.
enum class Kind { complaint, repair, new_work, survey, appointment, message, inspection = 999 };

struct Contact {
    int days_ago;
    int customer;
    Kind kind;
    Staff handler;
    QString received;
    QString done;  ///< Empty while it is open.
};

using enum Staff;

const Contact contacts[] = {
    {200, 1, Kind::repair, site_manager, "雨樋から水があふれる", "落ち葉を除去し、受け金具を交換"},
    {95, 3, Kind::new_work, president, "カーポートを設置したい", "現地を確認し、概算を提示"},
    {62, 6, Kind::inspection, site_manager, "１ヶ月点検", "玄関ドアの建付けを調整"},
    {45, 4, Kind::complaint, second_site_manager, "階段のクロスに隙間がある", "コーキングで補修"},
    {35, 2, Kind::survey, site_manager, "外壁の汚れが気になる"},
    {12, 1, Kind::repair, site_manager, "給湯器にエラー表示が出る"},
    {8, 7, Kind::message, salesperson, "住宅ローン控除の書類について", "必要書類の一覧を郵送"},
    {3, 5, Kind::repair, site_manager, "キッチンの水栓から水漏れ"},
    {0, 8, Kind::appointment, site_manager, "施主検査の日程を確認したい"},
};

void add_contact(const Books& books, const Contact& contact) {
    const int number = books.tx.next_id("DAT_OB_U_ID");
    const QDate received = books.today.addDays(-contact.days_ago);
    const bool is_handled = !contact.done.isEmpty();
    books.tx.insert("DAT_OB_U", {{"T_NO", number},
                                 {"T_CD", contact.customer},
                                 {"U_CD", contact.kind},
                                 {"S_DATE1", received},
                                 {"U_TANTOU", receptionist},
                                 {"BIKOU1", contact.received},
                                 {"S_TANTOU", contact.handler},
                                 {"S_NO", is_handled ? db::Value{number} : db::null},
                                 {"E_DATE1", is_handled ? received.addDays(2) : QDate{}},
                                 {"BIKOU2", db::null_if_empty(contact.done)}});
}

/// Those of the completion inspection, which a check sheet also prints for a period that has none of its own.
void add_check_items(const Books& books) {
    constexpr int on_completion = 0;
    insert_rows(books.tx, "MAS_TENKEN", {"KIKAN", "CD", "BUI", "TENKEN", "KOUMOKU"},
                {
                    {on_completion, 1, "基礎", "目視確認", "ひび割れ･欠損"},
                    {on_completion, 2, "外壁", "目視確認", "浮き･汚れ･シーリング"},
                    {on_completion, 3, "屋根・雨樋", "目視確認", "ずれ･つまり"},
                    {on_completion, 4, "建具", "動作確認", "建付け･施錠"},
                    {on_completion, 5, "床・壁・天井", "目視確認", "傷･汚れ･軋み"},
                    {on_completion, 6, "給排水", "通水テスト", "水漏れ･排水不良"},
                    {on_completion, 7, "電気", "通電検査", "ｽｲｯﾁ･ｺﾝｾﾝﾄ･換気扇"},
                    {on_completion, 8, "火災報知機", "動作確認", "警報音"},
                });
}

}  // namespace

void add_after_care(const Books& books) {
    for (const Contact& contact : contacts) add_contact(books, contact);
    add_check_items(books);
}

}  // namespace sitesetup::sample
