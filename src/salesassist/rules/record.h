#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <vector>

#include "platform/text/date_edits.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/sheet.h"

// The customer's record is the texts of the tabs 基本情報 and 詳細情報, by the names of their controls.
namespace salesassist {

using funding::Sheet;

struct RecordField {
    enum class Kind {
        text,
        number,
        code,
        choice,  ///< Shown as one of `choices`, and stored as its code.
        date,    ///< Three edits, whose names are "NEN", "TUKI" and "HI" followed by `name`.
    };

    QString name;
    QString column;         ///< Of `DAT_SOVAN_S`; empty for what is only worked out or looked up.
    QString master_column;  ///< Of `MAS_TOKUI`, where the other programs find it.
    Kind kind = Kind::text;
    int max_length = 100;
    QString format;
    QMap<int, QString> choices;
    QString initial;
    bool read_only = false;
    QString caption;       ///< What a refusal of its text calls it.
    bool is_past = false;  ///< A date that cannot lie after today.
    /// Of a code: the field that shows its name, empty for a code of nothing, and what its master holds.
    QString name_field;
    QString master;
    /// What a typed number may be: no amount, area or count of the record is below 0.
    text::NumberRange range{.min = 0};
};

/// The rank's code. It has no control, and so survives even when `LOOK_LANK` has no name for it.
inline const QString rank_code = QStringLiteral("KU_06");

/// The day of the first registration, which is shown and never changed.
inline const QString registration_date = QStringLiteral("999");

/// In the order of loading: what is stored of a result comes after the fields that it is worked out from.
const std::vector<RecordField>& record_fields();
const RecordField& record_field(const QString& name);

/// Gives a sheet the record's fields, and keeps the age, the areas, the funds in yen and the rank up with them. The age
/// is counted to the day that `today` gives when the birthday changes.
void add_record(Sheet& sheet, QDate (*today)());
void clear_record(Sheet& sheet);

text::DateEdits date_of(const Sheet& sheet, const QString& name);
void set_date(Sheet& sheet, const QString& name, const text::DateEdits& date);

}  // namespace salesassist
