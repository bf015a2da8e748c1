#include <algorithm>
#include <cmath>

#include "sitesetup/sample/catalogue.h"
#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

enum class Marker { has_details = 9998, has_breakdown = 9999 };

struct Amounts {
    double cost = 0;
    double price = 0;

    void operator+=(const Amounts& other) {
        cost += other.cost;
        price += other.price;
    }
};

/// Where a line stands in its estimate, and where its subject stands in the catalogue.
struct Place {
    int summary = 0;
    int breakdown = 0;
    int detail = 0;
    int major = 0;
    int middle = 0;
};

/// Writes the lines of one estimate, each parent as the sum of its children.
class LineWriter {
public:
    LineWriter(const Books& books, const Project& project, int number)
        : books_{books}, project_{project}, number_{number} {}

    Amounts write_all() {
        Amounts total;
        Place place;
        for (const Category& category : catalogue()) {
            ++place.major;
            if (!includes(place.major)) continue;
            ++place.summary;
            total += write_category(place, category);
        }
        return total;
    }

private:
    /// Without a middle category, asks for any work type of the major one.
    bool includes(int major, int middle = 0) const {
        return project_.is_house() || std::ranges::any_of(project_.work_types, [&](int code) {
                   return code / 100 == major && (middle == 0 || code % 100 == middle);
               });
    }

    Amounts write_category(const Place& summary, const Category& category) {
        Amounts total;
        Place place = summary;
        for (const WorkType& work_type : category.work_types) {
            if (!includes(place.major, ++place.middle)) continue;
            ++place.breakdown;
            total += write_work_type(place, work_type);
        }
        write_parent(summary, category.name, Marker::has_breakdown, total);
        return total;
    }

    Amounts write_work_type(const Place& breakdown, const WorkType& work_type) {
        const db::Value trader_name = trader_short_name(books_, work_type.trader);
        Amounts total;
        Place place = breakdown;
        for (const Material& material : work_type.materials) {
            ++place.detail;
            // In halves, which keeps every amount a whole number of yen.
            const double quantity = material.is_measured()
                                        ? std::round(material.quantity * project_.floor_area / 50) / 2
                                        : material.quantity;
            total += write(place, quantity, {material.cost, material.price},
                           {{"NAME01", material.name},
                            {"NAME02", material.description},
                            {"TAN", material.unit},
                            {"B_CD", material_code(place.major, place.middle, place.detail)},
                            {"KAMOKU", work_type.account},
                            {"S_CD", work_type.trader},
                            {"S_NAME", trader_name}});
        }
        write_parent(breakdown, work_type.name, Marker::has_details, total);
        return total;
    }

    void write_parent(const Place& place, const QString& name, Marker marker, const Amounts& total) {
        write(place, 1, total, {{"NAME01", name}, {"TAN", "式"}, {"KAMOKU", marker}});
    }

    Amounts write(const Place& place, double quantity, const Amounts& unit, db::Values values) {
        const Amounts amounts{quantity * unit.cost, quantity * unit.price};
        const int position = place.detail ? place.detail : place.breakdown ? place.breakdown : place.summary;
        values.insert(values.end(), {{"CNT", position},
                                     {"M_NO", number_},
                                     {"L_KUBUN", place.summary},
                                     {"M_KUBUN", place.breakdown},
                                     {"S_KUBUN", place.detail},
                                     {"BL_KUBUN", place.major},
                                     {"BM_KUBUN", place.middle},
                                     {"BS_KUBUN", place.detail},
                                     {"J_KAZU", quantity},
                                     {"M_KAZU", quantity},
                                     {"KIN_01", unit.cost},
                                     {"KIN_02", unit.price},
                                     {"KIN_03", amounts.cost},
                                     {"KIN_04", amounts.price},
                                     {"E_DATE01", project_.estimated}});
        books_.tx.insert("DAT_MITUMORI_M", values);
        return amounts;
    }

    const Books& books_;
    const Project& project_;
    int number_;
};

void add_estimate(const Books& books, const Project& project) {
    constexpr int round_down = -1;
    const int number = books.tx.next_id("MITUMORI_H_ID");
    const Amounts sum = LineWriter{books, project, number}.write_all();
    const double discount = std::fmod(sum.price, 10'000);
    const double rate = tax_rate_on(books, project.estimated);
    const double tax = (sum.price - discount) * rate / 100;
    const bool is_ordered = !project.job.isEmpty();
    const QString remark = "登記・ローン諸費用は含みません。";
    const db::Row customer =
        books.shared.first("select * from MAS_TOKUI where T_CD = :T_CD", {{"T_CD", project.customer}}).value();

    books.tx.insert("DAT_MITUMORI_H",
                    {{"M_NO", number},
                     {"T_CD", project.customer},
                     {"CD_SITEN", customer["CD_SITEN"]},
                     {"NAME01", customer["T_NAME01"]},
                     {"NAME02", project.name},
                     {"NAME03", customer["T_ADD_1"]},
                     {"NAME04", "提出日より30日間"},
                     {"NAME05", remark},
                     {"MEMO01", remark},
                     {"MEMO03", project.is_house() ? "着工より約4ヶ月" : "着工より約3週間"},
                     {"MEMO04", project.is_house() ? "契約時10%　上棟時60%　引渡時30%" : "完成後一括"},
                     {"TANTOU_CD1", customer["CD_TANTOU_1"]},
                     {"NAME07", staff_name(books, customer["CD_TANTOU_1"])},
                     {"TANTOU_CD2", Staff::estimator},
                     {"NAME08", staff_name(books, Staff::estimator)},
                     {"JU_BAN", db::null_if_empty(project.job)},
                     {"KIN_01", sum.price},
                     {"KIN_02", discount},
                     {"KIN_03", tax},
                     {"KIN_04", sum.price - discount + tax},
                     {"KIN_05", sum.cost},
                     {"ZEI_RITU", rate},
                     {"KU_TAX_K", round_down},
                     {"MITU_KU", is_ordered ? 1 : 0},
                     {"KU_ROCK", is_ordered ? db::Value{1} : db::null},
                     {"E_DATE01", project.estimated},
                     {"E_DATE02", project.estimated},
                     {"E_DATE03", project.estimated}});
}

}  // namespace

void add_estimates(const Books& books) {
    for (const Project& project : projects(books.today)) add_estimate(books, project);
}

}  // namespace sitesetup::sample
