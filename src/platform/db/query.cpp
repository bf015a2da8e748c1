#include "platform/db/query.h"

namespace db {

Query& Query::where(const QString& condition, const Values& parameters) {
    conditions_ << '(' + condition + ')';
    parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
    return *this;
}

Query& Query::where_contains(const QStringList& columns, const QString& text) {
    if (text.isEmpty()) return *this;
    const QString parameter = "CONTAINED_" + QString::number(conditions_.size());
    QStringList tests;
    for (const QString& column : columns) tests << column + " like :" + parameter + like_escape;
    return where(tests.join(" or "), {{parameter, containing(literally(text))}});
}

QString literally(QString text) {
    for (const QChar wildcard : {u'\\', u'%', u'_'}) text.replace(wildcard, QString{'\\'} + wildcard);
    return text;
}

Query& Query::order_by(const QString& columns) {
    order_ = columns;
    return *this;
}

QString Query::sql() const {
    QString sql = select_;
    if (!conditions_.isEmpty()) sql += " where " + conditions_.join(" and ");
    return order_.isEmpty() ? sql : sql + " order by " + order_;
}

void Query::open(Dataset& list) const {
    list.close();
    list.open(sql(), parameters_);
}

}  // namespace db
