#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

constexpr int days_of_notice = 21;

/// A work type of a job, with the days on which its trader is on site.
struct Share {
    db::Row estimated;
    QDate start;
    QDate finish;
};

/// The work types follow one another through the job, each overlapping the next.
std::vector<Share> shares_of(const Books& books, const Project& project) {
    const db::Rows work_types = books.shared.rows(R"(
        select l.M_NO, l.BL_KUBUN, l.BM_KUBUN, l.S_CD, l.KAMOKU, sum(l.KIN_03) as COST
        from DAT_KOUJI j join DAT_MITUMORI_M l on l.M_NO = j.M_NO
        where j.K_NO = :K_NO and l.S_KUBUN > 0
        group by 1, 2, 3, 4, 5 order by 2, 3)",
                                                  {{"K_NO", project.job}});
    const auto day = [&](qint64 step) {
        return project.start.addDays(project.start.daysTo(project.finish) * step / (std::ssize(work_types) + 1));
    };
    std::vector<Share> shares;
    for (const db::Row& row : work_types) shares.push_back({row, day(std::ssize(shares)), day(std::ssize(shares) + 2)});
    return shares;
}

/// `order` holds the columns that a budget row and its lines have in common.
void add_budget_row(const Books& books, const Share& share, db::Values order) {
    const db::Row& estimated = share.estimated;
    const db::Value& cost = estimated["COST"];
    order.insert(order.end(), {{"KOUSYU", estimated["BL_KUBUN"].integer() * 100 + estimated["BM_KUBUN"].integer()},
                               {"KIN_03", cost},
                               {"KIN_04", cost},
                               {"KIN_05", cost},
                               {"KIN_06", 0},
                               {"TAX_RATE", tax_rate_on(books, share.start)},
                               {"S_DATE_0", share.start},
                               {"E_DATE_0", share.finish},
                               {"KOUTEI_01", "本工事"},
                               {"S_DATE_01", share.start},
                               {"E_DATE_01", share.finish},
                               {"KIN_DEKI_01", cost},
                               {"KINSATEI_01", 100}});
    books.tx.insert("DAT_JIKKOU", order);
}

db::Values order_line(const db::Row& estimated, int number, db::Values order) {
    order.insert(order.end(), {{"S_KUBUN", number},
                               {"T_NAME01", estimated["NAME01"]},
                               {"T_NAME02", estimated["NAME02"]},
                               {"B_CD", estimated["B_CD"]},
                               {"TAN", estimated["TAN"]},
                               {"J_KAZU", estimated["J_KAZU"]},
                               {"KIN_01", estimated["KIN_01"]},
                               {"KIN_03", estimated["KIN_03"]},
                               {"KIN_04", estimated["KIN_03"]},
                               {"KIN_05", estimated["KIN_03"]}});
    return order;
}

/// Work that starts within the notice period has been ordered; the rest only has its trader.
void add_orders_of(const Books& books, const Project& project) {
    int order_number = 0;
    int line_number = 0;
    for (const Share& share : shares_of(books, project)) {
        const QDate order_date = share.start.addDays(-days_of_notice);
        const bool is_ordered = order_date <= books.today;
        const db::Values order{{"K_NO", project.job},
                               {"L_KUBUN", share.estimated["BL_KUBUN"]},
                               {"M_KUBUN", share.estimated["BM_KUBUN"]},
                               {"T_CD_2", share.estimated["S_CD"]},
                               {"KAMOKU", share.estimated["KAMOKU"]},
                               {"H_DATE", is_ordered ? order_date : QDate{}},
                               {"HT_NO", is_ordered ? ++order_number : 0}};
        add_budget_row(books, share, order);

        const QString lines = R"(select * from DAT_MITUMORI_M
            where M_NO = :M_NO and BL_KUBUN = :BL_KUBUN and BM_KUBUN = :BM_KUBUN and S_KUBUN > 0 order by S_KUBUN)";
        for (const db::Row& line : books.shared.rows(lines, share.estimated.values())) {
            books.tx.insert("DAT_JIKKOU_MEISAI", order_line(line, ++line_number, order));
        }
    }
}

/// What completed jobs ordered has been bought.
void add_purchases(const Books& books) {
    books.tx.run(R"(
        insert into DAT_MEISAI03 (K_NO, E_DATE, T_CD_2, KU_KOUSYU, L_KUBUN, M_KUBUN, NAME01, NAME02, TANI, J_KAZU, KIN_01)
        select l.K_NO, j.X_DATE07, l.T_CD_2, l.L_KUBUN * 100 + l.M_KUBUN, l.L_KUBUN, l.M_KUBUN, l.T_NAME01, l.T_NAME02,
               l.TAN, l.J_KAZU, l.KIN_01
        from DAT_JIKKOU_MEISAI l join DAT_KOUJI j on j.K_NO = l.K_NO
        where j.X_DATE07 is not null)");
}

}  // namespace

void add_orders(const Books& books) {
    // The job signed today has none: its estimate waits to be imported.
    for (const Project& project : projects(books.today)) {
        if (project.has_started(books.today)) add_orders_of(books, project);
    }
    add_purchases(books);
}

}  // namespace sitesetup::sample
