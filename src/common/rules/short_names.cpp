#include "common/rules/short_names.h"

#include "platform/text/kana.h"

namespace common {

QString with_company_signs(QString name) {
    return name.replace("株式会社", "㈱").replace("有限会社", "㈲");
}

QString listed_customer_name(const QString& name, const QString& short_name) {
    return short_name.isEmpty() ? with_company_signs(name).remove(' ') : short_name;
}

QString customer_display_name(const QString& name, const QString& short_name) {
    if (!short_name.isEmpty()) return QString{short_name}.remove(' ');
    QString shortened = with_company_signs(name);
    shortened.replace("(株)", "㈱").replace("（株）", "㈱").replace("(有)", "㈲").replace("（有）", "㈲");
    return shortened.remove(' ').remove("　");
}

QString derived_trader_name(const QString& name) {
    return text::to_half_width(with_company_signs(name)).remove(' ').remove("　");
}

QString search_key(const QString& typed) {
    return text::to_half_width(text::to_katakana(typed));
}

}  // namespace common
