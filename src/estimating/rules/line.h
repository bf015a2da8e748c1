#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace estimating {

enum class Level { summary, breakdown, detail };

inline constexpr Level all_levels[] = {Level::summary, Level::breakdown, Level::detail};

/// "集計表", "内訳書" or "明細書".
QString level_name(Level level);

/// A number that may be empty. In arithmetic and comparisons an empty one is 0.
template <typename Number>
class Cell {
public:
    Cell() = default;
    Cell(Number number) : number_{number} {}
    Cell(std::optional<Number> number) : number_{number} {}

    operator Number() const { return number_.value_or(0); }
    bool is_empty() const { return !number_; }
    const std::optional<Number>& stored() const { return number_; }
    void clear() { number_.reset(); }

private:
    std::optional<Number> number_;
};

/// Values of `KAMOKU` that are no account item.
namespace marker {
inline constexpr int composite = 777;  ///< An item made up of the lines below it; it keeps this marker.
inline constexpr int first_unpriced = 900;
inline constexpr int first_parent = 998;
inline constexpr int first_permanent = 9990;
inline constexpr int has_details = 9998;
inline constexpr int has_breakdown = 9999;
}  // namespace marker

/// Values of `KU_S_KETA`.
namespace line_kind {
inline constexpr int subtotal = -999;
inline constexpr int four_decimals = 4;
}  // namespace line_kind

/// `KU_TAX` as it is written; any value above 0 is read so.
inline constexpr int tax_exempt = 2;

inline const QString subtotal_name = "----------------------------------------";
inline const QString subtotal_description = "------------　小　　計　----------------";
/// All that marks a subtotal in older estimates.
inline const QString old_subtotal_description = "***　小　　計　***";

/// One line of an estimate, on any level. An empty text or date is NULL.
struct Line {
    int CNT = 0;  ///< The order under its parent.
    Cell<int> M_NO;
    int L_KUBUN = 0;  ///< The summary line that it is, or lies under.
    int M_KUBUN = 0;  ///< The breakdown line likewise; 0 on the summary.
    int S_KUBUN = 0;  ///< The detail line; 0 above the detail.
    Cell<int> BL_KUBUN, BM_KUBUN, BS_KUBUN;
    Cell<int> S_KETA;
    QString NAME01, NAME02, NAME03;  ///< Name, description, remark.
    QString B_CD;
    QString TAN;
    Cell<double> J_KAZU, M_KAZU;  ///< The quantity to buy, and the quantity estimated.
    Cell<double> KIN_01, KIN_02;  ///< Cost and unit price.
    Cell<double> KIN_03, KIN_04;  ///< Budget and amount.
    Cell<double> KIN_05, KIN_06;
    Cell<int> G_MODE;  ///< The subtotal group.
    Cell<int> KAMOKU;
    Cell<int> S_CD;
    QString KEISAN_1, KEISAN_2;
    Cell<int> KU_S_KETA, KU_TAX, KU_TAX_K;
    QString S_NAME;
    QDate E_DATE01;
    QDate E_DATE02, E_DATE03;  ///< 確認 and 変更.
    QDate E_DATE04;
    QString PC_NAME;

    Level level() const;
    /// Its number among the lines of `level`.
    int& code(Level level);
    int code(Level level) const;

    bool is_subtotal() const { return KU_S_KETA < 0; }
    bool reads_as_subtotal() const { return is_subtotal() || NAME02 == old_subtotal_description; }
    bool is_parent() const { return KAMOKU >= marker::first_parent; }
    bool is_composite() const { return KAMOKU == marker::composite; }
    bool is_locked() const { return E_DATE02.isValid() || E_DATE03.isValid(); }
    bool is_percentage() const { return TAN == u"%" || TAN == u"％"; }
    bool has_name() const { return !NAME01.isEmpty() || !NAME02.isEmpty(); }
    bool has_quantity() const { return M_KAZU != 0 || J_KAZU != 0; }
    /// Nothing but perhaps a unit was entered, and no lines hang on it.
    bool is_blank() const;
};

using Lines = std::vector<Line>;

/// Calls `visit(name, member)` for the columns of a line, in the order that all line tables have.
void for_each_column(auto visit) {
    visit("CNT", &Line::CNT);
    visit("M_NO", &Line::M_NO);
    visit("L_KUBUN", &Line::L_KUBUN);
    visit("M_KUBUN", &Line::M_KUBUN);
    visit("S_KUBUN", &Line::S_KUBUN);
    visit("BL_KUBUN", &Line::BL_KUBUN);
    visit("BM_KUBUN", &Line::BM_KUBUN);
    visit("BS_KUBUN", &Line::BS_KUBUN);
    visit("S_KETA", &Line::S_KETA);
    visit("NAME01", &Line::NAME01);
    visit("NAME02", &Line::NAME02);
    visit("NAME03", &Line::NAME03);
    visit("B_CD", &Line::B_CD);
    visit("TAN", &Line::TAN);
    visit("J_KAZU", &Line::J_KAZU);
    visit("M_KAZU", &Line::M_KAZU);
    visit("KIN_01", &Line::KIN_01);
    visit("KIN_02", &Line::KIN_02);
    visit("KIN_03", &Line::KIN_03);
    visit("KIN_04", &Line::KIN_04);
    visit("KIN_05", &Line::KIN_05);
    visit("KIN_06", &Line::KIN_06);
    visit("G_MODE", &Line::G_MODE);
    visit("KAMOKU", &Line::KAMOKU);
    visit("S_CD", &Line::S_CD);
    visit("KEISAN_1", &Line::KEISAN_1);
    visit("KEISAN_2", &Line::KEISAN_2);
    visit("KU_S_KETA", &Line::KU_S_KETA);
    visit("KU_TAX", &Line::KU_TAX);
    visit("KU_TAX_K", &Line::KU_TAX_K);
    visit("S_NAME", &Line::S_NAME);
    visit("E_DATE01", &Line::E_DATE01);
    visit("E_DATE02", &Line::E_DATE02);
    visit("E_DATE03", &Line::E_DATE03);
    visit("E_DATE04", &Line::E_DATE04);
    visit("PC_NAME", &Line::PC_NAME);
}

/// Where a page stands in the estimate: its level, and the lines above it as far as there are any.
struct Place {
    Level level = Level::summary;
    Line summary;
    Line breakdown;

    const Line& parent() const { return level == Level::detail ? breakdown : summary; }
    /// Gives a line the codes of this page's parents, and `code` as its own.
    void adopt(Line& line, int code) const;
};

/// Numbers the lines from 1.
void renumber(Lines& lines);

}  // namespace estimating
