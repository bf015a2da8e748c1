#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "platform/text/failure.h"

namespace ordering {

inline const QString amount_format = QStringLiteral("#,###");
inline const QString quantity_format = QStringLiteral("#,##0.00;-#,##0.00;#");
inline const QString date_format = QStringLiteral("yy/mm/dd");

/// A middle category of the materials master. Code 0 is "未 設 定".
struct WorkType {
    int major = 0;
    int middle = 0;

    static WorkType of(int code) { return {code / 100, code % 100}; }
    int code() const { return major * 100 + middle; }
    bool operator==(const WorkType&) const = default;
};

/// What tells the orders of one work type apart.
struct OrderKey {
    int trader = 0;  ///< `T_CD_2`; 0 for none.
    int number = 0;  ///< `HT_NO`; 0 until the slip is issued.
    QDate date;      ///< `H_DATE`

    bool is_ordered() const { return number != 0; }
    bool operator==(const OrderKey&) const = default;
};

/// The values of `KAMOKU` that are no account.
namespace line_kind {
inline constexpr int free = -101;  ///< What a work type without lines starts with. Kinds below it are not budgeted.
inline constexpr int discount = -999;
}  // namespace line_kind

/// A row of `DAT_JIKKOU_MEISAI`.
struct OrderLine {
    WorkType work_type;
    int place = 0;            ///< `S_KUBUN`
    std::optional<int> kind;  ///< `KAMOKU`
    QString name;
    QString description;
    QString remarks;
    QString material_code;
    QString unit;
    std::optional<double> quantity;
    std::optional<double> price;
    double amount = 0;                       ///< `KIN_03`
    double design_budget = 0;                ///< `KIN_05`
    std::optional<double> second_price;      ///< `KIN_02`, only carried along.
    std::optional<double> execution_budget;  ///< `KIN_04`
    OrderKey order;
    QString trader_name;

    bool is_discount() const { return kind == line_kind::discount; }
    /// Neither a name nor a description: such a line makes way for what is picked or pasted.
    bool is_nameless() const { return name.isEmpty() && description.isEmpty(); }
    bool operator==(const OrderLine&) const = default;
};

using OrderLines = std::vector<OrderLine>;

/// A figure of a line that cannot be kept, with the column where it is mended.
class FigureRefusal : public Failure {
public:
    FigureRefusal(const QString& message, QString field) : Failure{message}, field_{std::move(field)} {}
    const QString& field() const { return field_; }

private:
    QString field_;
};

/// An amount as lists and papers show it.
QString yen(double amount);
/// The whole yen that an amount shows as: halves go away from zero.
double shown_yen(double amount);
/// Quantity times price, cut to whole yen.
double amount_of(double quantity, double price);
/// The line's share in the execution budget, which a discount does not lower.
double execution_share(const OrderLine& line);
/// A trader's name as budget rows and lines carry it.
QString short_trader_name(const QString& name);

/// A text of a line's column as the line keeps it, without line breaks and cut to the width that its paper prints.
/// The text of any other field stays as typed.
QString kept_text(QAnyStringView field, const QString& typed);
/// The line after Enter: its figures as they are shown, the amount worked out, and its texts cut to their columns.
/// A figure or an amount beyond fifteen digits is refused.
OrderLine computed(OrderLine line);
/// The line with a new quantity or price from the calculator, which cuts where the display would round.
OrderLine with_quantity(OrderLine line, double quantity);
OrderLine with_price(OrderLine line, double price);
/// The line with 0 for every figure that it lacks.
OrderLine zero_filled(OrderLine line);
/// The line with an empty text taken for none, as lines come in from elsewhere. Only what Enter makes of line breaks
/// alone stays an empty text.
OrderLine without_empty_texts(OrderLine line);
/// Equal, and with the same texts empty rather than none, which `==` takes for the same.
bool is_same_line(const OrderLine& line, const OrderLine& other);

/// What a work type without lines offers to be filled in.
OrderLine starting_line(const QString& work_type_name);
OrderLine discount_line(const OrderKey& order, const QString& trader_name, double amount);

/// The lines as the job keeps them: without those that say nothing, numbered by their position, with the figures shown.
OrderLines lines_to_keep(std::span<const OrderLine> edited, WorkType work_type);
/// A free line with nothing but its texts: the job does not keep it, and it leaves the screen once the work type is
/// written back.
bool is_empty_free_line(const OrderLine& line);

/// Whether lines that differ only in their place count as one.
enum class Repeats { merged, kept };
/// The lines of a work type in the order in which they are edited: by trader, and then as they stood.
OrderLines arranged_for_editing(OrderLines stored, Repeats repeats);

}  // namespace ordering
