#include "pictureledger/store/processes.h"

#include <algorithm>
#include <utility>

#include "pictureledger/store/note_columns.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/number.h"

namespace pictureledger {
namespace {

const QString hand_over_file = "..\\local\\koutei_syasin.TXT";

/// The lines that become columns of the ledger's rows, with their lengths: the job number, the process's name and the
/// two texts of the inspection. The job's name is only shown.
constexpr std::pair<int, int> text_lines[] = {{1, 20}, {4, 120}, {7, 255}, {8, 255}};
/// The section and the step: a line that is no number counts as 0, but a number must fit the column.
constexpr int code_lines[] = {3, 5};
/// Planned start and end, then actual start and end. A line that is no date is none, but a date must fit the column.
constexpr int first_date_line = 9;

HandOver checked_hand_over(const QStringList& lines) {
    const auto wrong = [](int line, const QString& what) {
        return Failure{QString{"%1 の %2 行目%3"}.arg(hand_over_file).arg(line).arg(what)};
    };
    for (const auto& [line, length] : text_lines) {
        const QString& text = lines.value(line - 1);
        if (text.size() > length) throw wrong(line, QString{"が長すぎます（%1 文字まで）。"}.arg(length));
        const bool has_control = std::ranges::any_of(text, [](QChar character) { return character < u' '; });
        if (has_control || !text::is_encodable(text)) throw wrong(line, "に使用できない文字が含まれています。");
    }
    for (const int line : code_lines) {
        if (!std::in_range<qint16>(text::int_or(lines.value(line - 1))))
            throw wrong(line, "の番号が範囲を超えています。");
    }
    const HandOver handed = parse_hand_over(lines);
    for (int i = 0; i < std::ssize(handed.notes.dates); ++i) {
        const QDate date = handed.notes.dates[i];
        if (date.isValid() && (date.year() < 1 || date.year() > 9999)) {
            throw wrong(first_date_line + i, "の日付が範囲を超えています。");
        }
    }
    return handed;
}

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

std::optional<HandOver> take_hand_over() {
    // Taken once whatever it holds, so that a file that cannot be read does not stop every start after it.
    std::optional<QStringList> lines;
    try {
        lines = sys::read_lines(hand_over_file);
    } catch (const Failure&) {
        remove_hand_over();
        throw;
    }
    remove_hand_over();
    if (!lines) return std::nullopt;
    return checked_hand_over(*lines);
}

void remove_hand_over() {
    sys::remove_file(hand_over_file);
}

}  // namespace pictureledger
