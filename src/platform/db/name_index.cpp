#include "platform/db/name_index.h"

#include <bit>
#include <span>

namespace db {
namespace {

constexpr unsigned last_ascii = 0x7F;

constexpr unsigned upper(unsigned code) {
    return code - 'a' < 26 ? code - ('a' - 'A') : code;
}

/// Only ASCII counts, so that a name has one hash in every encoding.
template <typename Unit>
size_t hash_of(std::span<const Unit> name) {
    size_t hash = 0;
    for (const Unit unit : name) {
        if (unit <= last_ascii) hash = hash * 31 + upper(unit);
    }
    return hash * 0x9E3779B97F4A7C15 >> 32;
}

/// Calls `use` with the code units of a name, bytes or UTF-16.
auto with_units(QAnyStringView name, auto use) {
    const auto size = static_cast<size_t>(name.size());
    if (name.size_bytes() == name.size()) return use(std::span{static_cast<const unsigned char*>(name.data()), size});
    return use(std::span{static_cast<const char16_t*>(name.data()), size});
}

template <typename Unit>
bool same_ascii(std::span<const Unit> name, const QString& known) {
    if (std::ssize(name) != known.size()) return false;
    const QChar* other = known.constData();
    for (const Unit unit : name) {
        if (upper(unit) != upper(other++->unicode())) return false;
    }
    return true;
}

}  // namespace

NameIndex::NameIndex(std::vector<QString> names)
    : names_{std::move(names)}, table_(std::bit_ceil(names_.size() * 4 + 1), -1) {
    for (int position = 0; position < std::ssize(names_); ++position) {
        size_t place = with_units(names_[position], [](auto units) { return hash_of(units); });
        while (table_[place % table_.size()] >= 0) ++place;
        table_[place % table_.size()] = position;
    }
}

int NameIndex::find(QAnyStringView name) const {
    return with_units(name, [&](auto units) {
        for (size_t place = hash_of(units);; ++place) {
            const int position = table_[place & (table_.size() - 1)];
            if (position < 0 || same_ascii(units, names_[position])) return position;
            if (QAnyStringView::compare(name, names_[position], Qt::CaseInsensitive) == 0) return position;
        }
    });
}

}  // namespace db
