#include "salesassist/store/funding/default_lines.h"

#include <QStringList>

#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {
namespace {

using Lines = std::map<int, DefaultLine>;

void add_cells(std::vector<DefaultLine::Cell>& cells, const QString& stem, int first_column,
               const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        if (!fields[i].isEmpty()) cells.push_back({numbered(stem, first_column + i), fields[i]});
    }
}

/// The fields of `KOUMOKU01` and `KIN_01` onwards; an empty name passes over a column.
DefaultLine line(const QStringList& texts, const QStringList& numbers) {
    DefaultLine line;
    add_cells(line.saved, "KOUMOKU", 1, texts);
    add_cells(line.saved, "KIN_", 1, numbers);
    return line;
}

DefaultLine unread(DefaultLine line) {
    line.is_loaded = false;
    return line;
}

QStringList series(const QString& stem, int first, int last) {
    QStringList names;
    for (int number = first; number <= last; ++number) names << numbered(stem, number);
    return names;
}

void add_loans_and_costs(Lines& lines) {
    for (int n = 1; n <= loan_count; ++n) {
        lines[n] = line({numbered("E_k", n)},
                        {"", numbered("kin_nen_", n), numbered("kin3_ritu_", n), numbered("kin3_ritu_", n, "_2")});
        lines[1].load_only.push_back({numbered("KARIIRE", n), numbered("kin_kariire", n)});
        lines[1].load_only.push_back({numbered("KARIIRE", n, "_2"), numbered("kin_hensai_", n)});
    }
    for (int n = 1; n <= 3; ++n) {
        lines[3 + n] = line({}, {numbered("kin_ritu", n), numbered("kin2_ritu", n), numbered("kin_tesuu", n)});
    }
    for (int n = 4; n <= 12; ++n) lines[3 + n] = line({numbered("E_k", n)}, {numbered("kin_hiyou_", n)});
    lines[17] = line({}, {"kin_hiyou_14", "kin_ritu05", "kin_kouki01"});
    lines[18] = line({}, {"kin_hiyou_15", "", "E_KINRI_TUNAGI"});
    lines[20] = line({}, {"", "yobi_ritu04"});

    for (const int n : {1, 3, 7, 8, 9, 11, 12, 13, 15})
        lines[20 + n] = line({}, {"", numbered("kin_hiyou_01_", n, "k")});
    lines[22] = line({}, {"", "kin_h_nen", "kin_hiyou_01_02k"});
    lines[24] = line({"ComboBox2", "ComboBox1"}, {"", "ComboBox3"});
    lines[25] = line({"ComboBox4"}, {"", "ComboBox5"});
}

void add_milestones(Lines& lines) {
    constexpr int before_first = 50;
    const auto date = [](int n) { return QStringList{numbered("NEN", n), numbered("TUKI", n), numbered("HI", n)}; };

    for (int n = 1; n <= milestone_count; ++n) {
        const QString name = numbered("koutei_", n);
        const int payment = payment_at(n);
        QStringList texts{name};
        if (n == 1 || payment > 1) texts << name + "_2";
        if (payment > 1) texts << name + "_3";
        const bool has_interval = n >= milestone::start_of_works && n < milestone::hand_over;

        DefaultLine& row = lines[before_first + n] =
            line(texts, {"", share_of(payment), has_interval ? interval_after(n) : ""});
        add_cells(row.load_only, "KIN_", n < milestone::contract ? 1 : 4, date(n));
        if (payment == 1) add_cells(row.load_only, "KIN_", 4, date(milestone::land_payment));
        const QString amount = numbered("kin_siharai", payment);
        if (payment > 0) add_cells(row.load_only, "KIN_", 7, {amount, amount + "_2", amount + "_3"});
    }
}

void add_taxes(Lines& lines) {
    lines[101] = line(series("E_zei_ritu", 1, 5), series("kin_zei_s", 1, 10));
    lines[102] = line({"E_zei_ritu06"}, series("kin_zei_s", 11, 15) << "kin1_zei_ritu09"
                                                                    << "kin_zei_s16");
    lines[103] = line({}, series("kin1_zei_ritu", 1, 7));
    lines[113] = line({"E_zei_ritu07"}, {"kin1_zei_ritu08"});

    // The same values once more, tax by tax.
    lines[104] = unread(line(QStringList{"E_zei_ritu07"} + series("E_zei_ritu", 1, 4), {}));
    lines[105] = unread(line(series("E_zei_ritu", 5, 6), {}));
    lines[106] = unread(line({}, series("kin_zei_s", 1, 2)));
    lines[107] = unread(line({}, series("kin_zei_s", 3, 5)));
    lines[108] = unread(line({}, {"kin1_zei_ritu08", "kin_zei_s15", "kin1_zei_ritu09", "kin_zei_s16"}));
    lines[109] = unread(line({}, series("kin_zei_s", 6, 7)));
    lines[110] = unread(line({}, series("kin_zei_s", 8, 9)));
    lines[111] = unread(line({}, series("kin_zei_s", 10, 11)));
    lines[112] = unread(line({}, series("kin_zei_s", 12, 14)));
}

}  // namespace

const std::map<int, DefaultLine>& default_lines() {
    static const Lines all = [] {
        Lines lines;
        add_loans_and_costs(lines);
        add_milestones(lines);
        add_taxes(lines);
        return lines;
    }();
    return all;
}

}  // namespace salesassist::funding
