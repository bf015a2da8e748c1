#pragma once

#include "pictureledger/rules/ledger.h"
#include "platform/db/row.h"

namespace pictureledger {

// The columns of the notes, which the shared and the local `DAT_SYASIN` have in common.

inline constexpr int text_length = 255;
inline constexpr std::array text_columns{"E_KOUTEI_2", "E_KOUTEI_3", "E_KOUTEI_4"};
inline constexpr std::array date_columns{"S_DATE1", "E_DATE1", "S_DATE2", "E_DATE2"};

inline Notes notes_of(const db::Row& row) {
    Notes notes;
    for (std::size_t i = 0; i < text_columns.size(); ++i) notes.texts[i] = row[text_columns[i]].text();
    for (std::size_t i = 0; i < date_columns.size(); ++i) notes.dates[i] = row[date_columns[i]].date();
    return notes;
}

inline db::Values values_of(const Notes& notes) {
    db::Values values;
    for (std::size_t i = 0; i < text_columns.size(); ++i)
        values.push_back({text_columns[i], db::null_if_empty(notes.texts[i])});
    for (std::size_t i = 0; i < date_columns.size(); ++i) values.push_back({date_columns[i], notes.dates[i]});
    return values;
}

}  // namespace pictureledger
