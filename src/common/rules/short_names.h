#pragma once

#include <QString>

namespace common {

// Long company names as lists and slips show them.

/// "株式会社" becomes "㈱" and "有限会社" "㈲".
QString with_company_signs(QString name);

/// For the customer list: the short name if there is one, else the name with signs and without blanks.
QString listed_customer_name(const QString& name, const QString& short_name);
/// The same, shortened further.
QString customer_display_name(const QString& name, const QString& short_name);

/// What a trader without a short name is called: with signs, in half width, without blanks.
QString derived_trader_name(const QString& name);

/// A reading as the search keys hold it: in half-width katakana.
QString search_key(const QString& typed);

}  // namespace common
