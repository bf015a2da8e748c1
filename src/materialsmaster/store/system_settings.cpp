#include "materialsmaster/store/system_settings.h"

#include <QRegularExpression>
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/number.h"

namespace materialsmaster {
namespace {

QString value_of(const QStringList& lines, const QString& key) {
    for (const QString& line : lines) {
        if (line.startsWith(key + '=', Qt::CaseInsensitive)) return line.mid(key.size() + 1);
    }
    return {};
}

std::optional<QString> hex_to_text(const QString& hex) {
    static const QRegularExpression pairs{"^([0-9A-Fa-f]{2})*$"};
    if (!pairs.match(hex).hasMatch()) return std::nullopt;
    return text::decode(QByteArray::fromHex(hex.toLatin1()).split('\0').first());
}

}  // namespace

SystemSettings load_system_settings() {
    SystemSettings settings;
    std::optional<QStringList> lines;
    try {
        lines = sys::read_lines("SYSTEM.DAT");
    } catch (const Failure& failure) {
        settings.unreadable = failure.message();
    }
    if (!lines) return settings;
    const auto number = [&](const QString& key) { return text::int_or(value_of(*lines, key)); };

    settings.window_corner = QPoint{number("X0"), number("Y0")};
    const auto company_name = hex_to_text(value_of(*lines, "会社名１"));
    if (!company_name) return settings;
    settings.company_name = *company_name;
    settings.work_type_mode = number("工種");
    settings.unit_price_decimals = number("単価桁数");
    return settings;
}

bool builds_houses(db::Connection& shared) {
    return shared.first("select CD from LOOK_KIHON where NAME = 'JUTAKU'").has_value();
}

}  // namespace materialsmaster
