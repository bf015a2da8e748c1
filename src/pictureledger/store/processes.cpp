#include "pictureledger/store/processes.h"

#include "common/store/login_file.h"
#include "pictureledger/store/note_columns.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"

namespace pictureledger {
namespace {

const QString hand_over_file = "..\\local\\koutei_syasin.TXT";

}  // namespace

void open_work_types(db::Dataset& list) {
    list.open("select BL_KUBUN * 100 + BM_KUBUN as CD, NAME01 as NAME from MAS_KOUSYU_02 order by 1");
}

void open_scheduled_processes(db::Dataset& list, const QString& job) {
    list.open(R"(select distinct CD1 * 100 + CD2 as CD, E_KOUTEI_1 as NAME, KOUJI_NAME as NAME2 from MAS_K_KOUTEI
                 where KU_KOUJI in (select SUB_NO from DAT_K_KOUTEI where K_NO = :K_NO) order by 1)",
              {{"K_NO", job}});
}

std::optional<Notes> scheduled_notes(db::Connection& shared, const Ledger& ledger) {
    // The schedule's first three texts become the ledger's second to fourth.
    const auto row = shared.first(
        R"(select E_KOUTEI_1 as E_KOUTEI_2, E_KOUTEI_2 as E_KOUTEI_3, E_KOUTEI_3 as E_KOUTEI_4, S_DATE1, E_DATE1, S_DATE2, E_DATE2
           from DAT_K_KOUTEI where K_NO = :K_NO and CD1 = :CD1 and CD2 = :CD2)",
        {{"K_NO", ledger.job}, {"CD1", ledger.process.section}, {"CD2", ledger.process.step}});
    return row ? std::optional{notes_of(*row)} : std::nullopt;
}

std::optional<HandOver> read_hand_over() {
    const auto lines = sys::read_lines(hand_over_file);
    return lines ? std::optional{parse_hand_over(*lines)} : std::nullopt;
}

void remove_hand_over() {
    sys::remove_file(hand_over_file);
}

bool is_known_login(db::Connection& shared) {
    const auto login = common::read_login_file();
    if (!login) return false;
    if (!login->login_id.isEmpty() && login->login_id == sys::setting("maintenance_login")) return true;
    return shared.first("select CD from MAS_SYAIN where CD = :CD", {{"CD", login->staff_code}}).has_value();
}

}  // namespace pictureledger
