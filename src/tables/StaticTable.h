#pragma once

// What the static table classes share: the error their lookups raise, the lazily built indexes
// and the scan that returns the last matching row.
//
// Indexes are built on the first lookup and kept. A table's row array is never changed after the
// load, so an index may point into it. An index is not copied with its table (the copy builds its
// own on first use), so a copied table never points into another table's rows.

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A static table that cannot answer: a duplicate key in an index that allows none, a key that
/// a lookup requires to exist, or a value that cannot be read. The message names the table.
class StaticTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value built on first use and dropped, not copied, when its owner is copied or moved.
template <typename T>
class LazyCache {
public:
    LazyCache() = default;
    LazyCache(const LazyCache&) {}
    LazyCache(LazyCache&&) noexcept {}
    LazyCache& operator=(const LazyCache&) {
        value_.reset();
        return *this;
    }
    LazyCache& operator=(LazyCache&&) noexcept {
        value_.reset();
        return *this;
    }

    /// The value, built by `build` when it is not there yet. When `build` throws nothing is kept,
    /// so the next call builds (and fails) again.
    template <typename Build>
    const T& Get(Build&& build) const {
        if (!value_) {
            value_.emplace(std::forward<Build>(build)());
        }
        return *value_;
    }

private:
    mutable std::optional<T> value_;
};

namespace static_table {

/// Key -> row, every key once: a repeated key is a StaticTableError naming `table` and `keyName`.
template <typename Key, typename Row, typename KeyOf>
std::map<Key, const Row*> IndexAdd(const std::vector<Row>& rows, KeyOf keyOf, const char* table,
                                   const char* keyName) {
    std::map<Key, const Row*> index;
    for (const Row& row : rows) {
        const Key key = keyOf(row);
        if (!index.emplace(key, &row).second) {
            throw StaticTableError(std::string(table) + ": duplicate " + keyName + " " +
                                   std::to_string(key));
        }
    }
    return index;
}

/// Key -> row where a repeated key keeps the later row.
template <typename Key, typename Row, typename KeyOf>
std::map<Key, const Row*> IndexSet(const std::vector<Row>& rows, KeyOf keyOf) {
    std::map<Key, const Row*> index;
    for (const Row& row : rows) {
        index[keyOf(row)] = &row;
    }
    return index;
}

/// Key -> row where a repeated key keeps the first row.
template <typename Key, typename Row, typename KeyOf>
std::map<Key, const Row*> IndexFirst(const std::vector<Row>& rows, KeyOf keyOf) {
    std::map<Key, const Row*> index;
    for (const Row& row : rows) {
        index.emplace(keyOf(row), &row);
    }
    return index;
}

/// The row stored under `key`, or nullptr.
template <typename Key, typename Row>
const Row* Find(const std::map<Key, const Row*>& index, const Key& key) {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

/// The last row that matches, or nullptr.
template <typename Row, typename Match>
const Row* ScanLast(const std::vector<Row>& rows, Match match) {
    const Row* found = nullptr;
    for (const Row& row : rows) {
        if (match(row)) {
            found = &row;
        }
    }
    return found;
}

}  // namespace static_table
