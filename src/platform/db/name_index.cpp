#include "platform/db/name_index.h"

#include <QChar>
#include <bit>
#include <span>
#include <type_traits>

namespace db {
namespace {

constexpr unsigned last_ascii = 0x7F;

constexpr char32_t folded_ascii(char32_t code) {
    return code - 'A' < 26 ? code + ('a' - 'A') : code;
}

/// As a comparison in any letter case sees a character.
char32_t folded(char32_t code) {
    return code <= last_ascii ? folded_ascii(code) : QChar::toCaseFolded(code);
}

size_t utf16_hash(QStringView name) {
    size_t hash = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        hash = hash * 31 + folded(code);
    }
    return hash;
}

/// Of the characters folded, so that names that are the same in any letter case and in any encoding have one hash.
size_t hash_of(QAnyStringView name) {
    const size_t hash = name.visit([](auto view) -> size_t {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return utf16_hash(view);
        } else {
            constexpr bool utf8 = !std::is_same_v<decltype(view), QLatin1StringView>;
            size_t sum = 0;
            for (const char byte : view) {
                const auto code = static_cast<unsigned char>(byte);
                // A character of several bytes is decoded by a copy; names are mostly plain letters.
                if (utf8 && code > last_ascii) return utf16_hash(view.toString());
                sum = sum * 31 + folded(code);
            }
            return sum;
        }
    });
    return hash * 0x9E3779B97F4A7C15 >> 32;
}

/// Calls `use` with the code units of a name, bytes or UTF-16.
auto with_units(QAnyStringView name, auto use) {
    const auto size = static_cast<size_t>(name.size());
    if (name.size_bytes() == name.size()) return use(std::span{static_cast<const unsigned char*>(name.data()), size});
    return use(std::span{static_cast<const char16_t*>(name.data()), size});
}

/// The same plain letters in any case; other characters are left to the full comparison.
template <typename Unit>
bool same_ascii(std::span<const Unit> name, const QString& known) {
    if (std::ssize(name) != known.size()) return false;
    const QChar* other = known.constData();
    for (const Unit unit : name) {
        if (unit > last_ascii || folded_ascii(unit) != folded_ascii(other++->unicode())) return false;
    }
    return true;
}

}  // namespace

NameIndex::NameIndex(std::vector<QString> names)
    : names_{std::move(names)}, table_(std::bit_ceil(names_.size() * 4 + 1), -1) {
    for (int position = 0; position < std::ssize(names_); ++position) {
        size_t place = hash_of(names_[position]);
        while (table_[place % table_.size()] >= 0) ++place;
        table_[place % table_.size()] = position;
    }
}

int NameIndex::find(QAnyStringView name) const {
    for (size_t place = hash_of(name);; ++place) {
        const int position = table_[place & (table_.size() - 1)];
        if (position < 0) return position;
        if (with_units(name, [&](auto units) { return same_ascii(units, names_[position]); })) return position;
        if (QAnyStringView::compare(name, names_[position], Qt::CaseInsensitive) == 0) return position;
    }
}

}  // namespace db
