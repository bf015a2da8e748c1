#include "salesassist/store/customer_lists.h"

#include <algorithm>

#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace salesassist {
namespace {

const struct {
    const char* name;
    const char* condition;
} statuses[] = {
    {"営業中", "KU_06 < 10 or KU_06 is null or (KU_06 > 10 and KU_06 < 20)"},
    {"受　注", "KU_06 = 9"},
    {"失　注", "KU_06 = 98"},
    {"ＯＢ客", "KU_06 > 9 and KU_06 < 98"},
    {"全 て", "KU_06 is null or KU_06 < 98"},
    {"不良客", "KU_06 = 99"},
};

db::Query& keep_to(db::Query& query, const Period& period) {
    const auto within = [&](const QString& date) {
        QStringList tests{date + " is not null"};
        if (period.from.isValid()) tests << date + " >= :D1";
        if (period.to.isValid()) tests << date + " <= :D2";
        return '(' + tests.join(" and ") + ')';
    };
    return query.where(within("a.E_DATE1") + " or " + within("a.S_DATE1"), {{"D1", period.from}, {"D2", period.to}});
}

void add_label(db::Values& row, const AddressLabel& label, const QString& side) {
    row.insert(row.end(), {{"T_ZIP_CD" + side, db::null_if_empty(label.postal_code)},
                           {"T_ADD_1" + side, db::null_if_empty(label.address)},
                           {"T_ADD_2" + side, db::null_if_empty(label.building)},
                           {"T_NAME01" + side, db::null_if_empty(label.name)},
                           {"T_NAME02" + side, db::null_if_empty(label.code)}});
}

AddressLabel label_of(const db::Record& customer) {
    return {customer["T_ZIP_CD"].text(), customer["T_ADD_1"].text(), customer["T_ADD_2"].text(),
            customer["T_NAME01"].text(), customer["T_CD"].text()};
}

}  // namespace

QStringList status_names() {
    QStringList names;
    for (const auto& status : statuses) names << status.name;
    return names;
}

namespace {

db::Query filtered_customers(const QString& select, const ListFilter& filter) {
    db::Query query{select};
    query.where(statuses[filter.status].condition).where("E_DATE04 is null");
    if (filter.meeting_category) query.where("KU_05 = :KU_05", {{"KU_05", *filter.meeting_category}});
    if (filter.salesperson > 0) query.where("CD_TANTOU_1 = :CD_TANTOU_1", {{"CD_TANTOU_1", filter.salesperson}});
    if (filter.sales_category > 0) query.where("KU_04 = :KU_04", {{"KU_04", filter.sales_category}});
    return query;
}

}  // namespace

db::Query customer_list(const ListFilter& filter) {
    return filtered_customers(
        "select T_CD, T_CD2, KU_06, KU_04, KU_05, T_KEY, T_NAME01, T_TEL, T_ZIP_CD, T_ADD_1, T_ADD_2, TEKIYOU_01, "
        "TEKIYOU_02, MENSEKI, KIN_14, KIN_15, KIN_05, CD_TANTOU_1, M_TEL, M_MAIL, E_MAIL from DAT_SOVAN_S",
        filter);
}

int count_customers(db::Connection& shared, const ListFilter& filter) {
    const db::Query query = filtered_customers("select count(*) from DAT_SOVAN_S", filter);
    return shared.value(query.sql(), query.parameters()).integer();
}

db::Query scheduled_customers(const Period& period, int salesperson) {
    db::Query query{
        "select distinct a.T_CD2, b.T_NAME01, c.NAME from DAT_E_KOUTEI a join MAS_TOKUI b on b.T_CD = a.T_CD2 "
        "left join MAS_SYAIN c on c.CD = b.CD_TANTOU_1"};
    keep_to(query, period).where("b.E_DATE04 is null").order_by("a.T_CD2");
    if (salesperson > 0) query.where("b.CD_TANTOU_1 = :CD_TANTOU_1", {{"CD_TANTOU_1", salesperson}});
    return query;
}

db::Query scheduled_steps(const Period& period, int customer) {
    db::Query query{"select * from DAT_E_KOUTEI a"};
    return keep_to(query, period).where("a.T_CD2 = :T_CD2", {{"T_CD2", customer}}).order_by("a.CD");
}

void clear_labels(db::Connection& local) {
    const QString label =
        "T_ZIP_CD%1 varchar(20), T_ADD_1%1 varchar(100), T_ADD_2%1 varchar(100), T_NAME01%1 varchar(100), "
        "T_NAME02%1 varchar(100)";
    db::ensure_table(local, "ATENA", label.arg("") + ", " + label.arg("_2"));
    local.run("delete from ATENA");
}

void WrittenLabels::add(const LabelPair& pair) {
    for (const AddressLabel* label : {&pair.left, &pair.right}) {
        for (const QString* text : {&label->postal_code, &label->address, &label->building, &label->name, &label->code})
            texts_.put(*text);
    }
    ++size_;
}

LabelPair WrittenLabels::take() {
    LabelPair pair;
    for (AddressLabel* label : {&pair.left, &pair.right}) {
        for (QString* text : {&label->postal_code, &label->address, &label->building, &label->name, &label->code})
            *text = texts_.take();
    }
    return pair;
}

WrittenLabels write_labels(db::Connection& local, db::Dataset& customers,
                           const std::function<void(int copied)>& on_customer) {
    WrittenLabels pairs;
    db::Transaction tx{local};
    // The rows are fetched as they are copied, so that a long list counts from its start.
    for (int number = 1; customers.fetch_to(number) >= number; number += 2) {
        const LabelPair pair{label_of(customers.record(number)), label_of(customers.record(number + 1))};
        db::Values row;
        add_label(row, pair.left, {});
        add_label(row, pair.right, "_2");
        tx.insert("ATENA", row);
        pairs.add(pair);
        customers.forget_rows_before(number + 2);
        if (on_customer) on_customer(std::min(number + 1, customers.fetch_to(number + 1)));
    }
    tx.commit();
    return pairs;
}

}  // namespace salesassist
