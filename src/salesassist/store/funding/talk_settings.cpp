#include "salesassist/store/funding/talk_settings.h"

#include <cmath>
#include <limits>

#include "common/store/shared_schema.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/text/stored_text.h"

namespace salesassist::funding {
namespace {

struct Setting {
    QString column;
    QStringList fields;  ///< It is saved from the first, and loaded into all.
    QString format = "0";
};

const std::vector<Setting>& settings_of(TalkSettings owner) {
    static const std::vector<Setting> simulation{
        {"INT_01", {"hensainensuu"}},
        {"INT_02", {"hiritu"}},
        {"INT_03", {"SaNumEdit4"}},
        {"DOUBLE_01", {"KIN_RITU_1"}, "#,###.###"},
        {"DOUBLE_02", {"SaNumEdit2"}, "0.0#####"},
        {"DOUBLE_03", {"SaNumEdit5"}, "0.0#####"},
    };
    static const QString rate = "#,##0.00#";
    static const std::vector<Setting> comparisons{
        {"INT_01", {"NEN_96", "NEN_95", "NEN_96_2"}},
        {"INT_02", {"NEN_97"}},
        {"INT_03", {"NEN_98"}},
        {"INT_04", {"NEN_99"}},
        {"INT_05", {"SaNumEdit1"}},
        {"INT_06", {"SaNumEdit2"}},
        {"INT_07", {"SaNumEdit3"}},
        {"INT_08", {"SaNumEdit5"}},
        {"INT_09", {"SaNumEdit6"}},
        {"DOUBLE_01", {"KIN_RITU_1", "KIN_RITU_1_2", "KIN_RITU_1_3"}, rate},
        {"DOUBLE_02", {"KIN_YACHIN", "KIN_yachin2"}, yen},
        {"DOUBLE_03", {"KIN_RITU_2", "KIN_RITU_2_2"}, rate},
        {"DOUBLE_04", {"KIN_RITU_1_4"}, rate},
        {"DOUBLE_05", {"KIN_RITU_1_5"}, rate},
        {"DOUBLE_06", {"KIN_RITU_1_6"}, rate},
    };
    return owner == TalkSettings::simulation ? simulation : comparisons;
}

void ensure_talk_settings(db::Connection& shared) {
    common::ensure_shared(shared, {"MAS_SOVAN_X2"});
}

std::optional<db::Row> stored_settings(db::Connection& shared, TalkSettings owner) {
    try {
        ensure_talk_settings(shared);
        // No row yet reads as one of NULLs.
        return shared.first("select * from MAS_SOVAN_X2 where P_NO = :P_NO", {{"P_NO", owner}}).value_or(db::Row{});
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

/// What the field's text stores in its column, as the screen shows it: an empty field is 0, as one never stored.
/// Letters, or a fraction in a whole column, are nothing that the column can hold.
std::optional<double> storable(const Sheet& sheet, const Setting& setting) {
    const QString& typed = sheet.text(setting.fields[0]);
    if (typed.trimmed().isEmpty()) return 0;
    const std::optional<double> number = text::read_amount(typed);
    if (!number || !setting.column.startsWith("INT_")) return number;
    // Read as closing checks it, so that "7.0" or "1,000" is kept as the number it spells.
    if (*number != std::trunc(*number) || std::abs(*number) > std::numeric_limits<int>::max()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<TalkValues> load_talk_settings(db::Connection& shared, TalkSettings owner, Sheet& sheet) {
    const auto row = stored_settings(shared, owner);
    if (!row) return std::nullopt;
    TalkValues stored;
    for (const Setting& setting : settings_of(owner)) {
        const double value = (*row)[setting.column].number();
        stored[setting.column] = value;
        if (value <= 0) continue;
        for (const QString& field : setting.fields) sheet.set_number(field, value, setting.format);
    }
    return stored;
}

TalkValues shown_talk_settings(TalkSettings owner, const Sheet& sheet) {
    TalkValues shown;
    for (const Setting& setting : settings_of(owner)) {
        if (const auto value = storable(sheet, setting)) shown[setting.column] = *value;
    }
    return shown;
}

void save_talk_settings(db::Connection& shared, TalkSettings owner, const Sheet& sheet, const CalledUpTalk& called_up) {
    ensure_talk_settings(shared);
    const db::RowSet rows{"MAS_SOVAN_X2", owner == TalkSettings::simulation ? "P_NO = 0" : "P_NO > 0", {}};
    db::Transaction tx{shared};
    const auto stored = shared.first("select * from MAS_SOVAN_X2 where P_NO = :P_NO", {{"P_NO", owner}});
    const auto stored_now = [&](const QString& column) { return stored ? (*stored)[column].number() : 0.0; };
    db::Values row{{"P_NO", owner}};
    for (const Setting& setting : settings_of(owner)) {
        const auto value = storable(sheet, setting);
        const auto shown = called_up.shown.find(setting.column);
        const bool is_changed = value && (shown == called_up.shown.end() || shown->second != *value);
        // What this PC has not changed, or cannot store as a term its column holds, stays as stored; what is stored
        // as none, as 0 and below are, since they are never shown, is stored as the dialog shows it.
        const bool is_stored = stored_now(setting.column) > 0;
        if (!is_changed && is_stored) {
            row.emplace_back(setting.column, (*stored)[setting.column]);
            continue;
        }
        if (!value) continue;
        if (is_changed && called_up.stored && called_up.stored->at(setting.column) != stored_now(setting.column)) {
            throw db::Error{db::Error::Kind::conflict,
                            "この画面の入力は、他のパソコンで保存されています。\n"
                            "このパソコンで変えたものは保存していません。開き直してから入力し直してください。"};
        }
        row.emplace_back(setting.column, *value);
    }

    tx.run("delete from MAS_SOVAN_X2 where " + rows.condition);
    tx.insert("MAS_SOVAN_X2", row);
    tx.commit({&rows, 1});
}

}  // namespace salesassist::funding
