#pragma once

#include <QHash>
#include <utility>

namespace report {

/// What a paper has worked out once and may need again, such as the width of a text, bounded by the bytes it takes.
/// Two generations: the recent one fills up to half of the bound, and then replaces the older one. An entry found in
/// the older one moves to the recent one, so that what is in use stays however many other entries come meanwhile, and
/// nothing that a paper needs again soon after is worked out twice.
template <class Key, class Value>
class Kept {
public:
    explicit Kept(qsizetype most_bytes) : half_{most_bytes / 2} {}

    /// Null when it is not kept.
    const Value* find(const Key& key) {
        if (const auto found = recent_.constFind(key); found != recent_.cend()) return &found->value;
        const auto older = older_.find(key);
        if (older == older_.end()) return nullptr;
        Entry entry = std::move(*older);
        older_.erase(older);
        older_bytes_ -= entry.bytes;
        return &keep_entry(key, std::move(entry));
    }

    /// `bytes` is what the key and the value take.
    const Value& keep(const Key& key, Value value, qsizetype bytes) {
        return keep_entry(key, {std::move(value), bytes});
    }

    /// Whether it has let entries go since it was last cleared.
    bool has_overflowed() const { return overflowed_; }
    void clear() { *this = Kept{2 * half_}; }

    /// What the entries take, as they were given.
    qsizetype bytes() const { return recent_bytes_ + older_bytes_; }

private:
    struct Entry {
        Value value;
        qsizetype bytes = 0;
    };

    const Value& keep_entry(const Key& key, Entry entry) {
        if (recent_bytes_ + entry.bytes > half_ && !recent_.isEmpty()) {
            overflowed_ = overflowed_ || !older_.isEmpty();
            older_ = std::exchange(recent_, {});
            older_bytes_ = std::exchange(recent_bytes_, 0);
        }
        recent_bytes_ += entry.bytes;
        return recent_.insert(key, std::move(entry))->value;
    }

    qsizetype half_;
    QHash<Key, Entry> recent_;
    QHash<Key, Entry> older_;
    qsizetype recent_bytes_ = 0;
    qsizetype older_bytes_ = 0;
    bool overflowed_ = false;
};

/// About what a text takes in a kept entry, with its share of the table.
inline qsizetype kept_bytes(const QString& text) {
    return 48 + 2 * text.size();
}

}  // namespace report
