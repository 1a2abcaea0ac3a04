/*
 * Groups elements under a key, in a vector ordered by each key's first appearance. groupBy walks a
 * range once and passes each element with its computed key to add. For keys that have a qHash, a
 * side QHash maps each key to its vector position. Other keys are found by a linear scan with ==.
 * The hash positions stay valid because groups are only ever appended.
 */
#pragma once

// Groups elements by a key, keeping keys in the order of their first element
// and elements in their input order.

#include <QHash>
#include <QList>

#include <concepts>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

template<typename Key, typename T>
class OrderedGroups {
public:
    using Group = std::pair<Key, QList<T>>;
    using const_iterator = typename std::vector<Group>::const_iterator;

    const_iterator begin() const { return m_groups.begin(); }
    const_iterator end() const { return m_groups.end(); }
    qsizetype size() const { return qsizetype(m_groups.size()); }
    bool isEmpty() const { return m_groups.empty(); }
    const Group &at(qsizetype i) const { return m_groups.at(std::size_t(i)); }

    QList<Key> keys() const {
        QList<Key> keys;
        keys.reserve(size());
        for (const Group &group : m_groups)
            keys.append(group.first);
        return keys;
    }

    bool contains(const Key &key) const { return indexOf(key) >= 0; }

    // The elements with `key`; empty when there are none.
    QList<T> value(const Key &key) const {
        const qsizetype i = indexOf(key);
        // Returns a copy of the group's list, not a reference into the groups.
        return i < 0 ? QList<T>() : m_groups[std::size_t(i)].second;
    }

    void add(const Key &key, const T &element) {
        qsizetype i = indexOf(key);
        if (i < 0) {
            // A new group goes at the end, so its position is the size before the append.
            i = size();
            m_groups.emplace_back(key, QList<T>());
            if constexpr (hashable)
                m_index.insert(key, i);
        }
        m_groups[std::size_t(i)].second.append(element);
    }

    friend bool operator==(const OrderedGroups &a, const OrderedGroups &b) {
        // Compares keys, elements and order; the index follows from the groups and is left out.
        return a.m_groups == b.m_groups;
    }

private:
    // Decided at compile time: true only when qHash(key, seed) exists and converts to size_t.
    static constexpr bool hashable = requires(const Key &key) {
        { qHash(key, size_t(0)) } -> std::convertible_to<size_t>;
    };

    qsizetype indexOf(const Key &key) const {
        if constexpr (hashable) {
            // -1 is the default for a key not yet indexed, matching the scan's not-found result.
            return m_index.value(key, -1);
        } else {
            for (std::size_t i = 0; i < m_groups.size(); ++i) {
                if (m_groups[i].first == key)
                    return qsizetype(i);
            }
            return -1;
        }
    }

    std::vector<Group> m_groups;
    // Position of each key, for keys that have a qHash; others are searched.
    std::conditional_t<hashable, QHash<Key, qsizetype>, std::monostate> m_index;
};

// Key is keyOf's result with reference and const stripped, so a key returned by reference is
// copied. Example: {1, 2, 3, 4} keyed by n % 2 gives (1: [1, 3]) then (0: [2, 4]).
template<typename Range, typename KeyOf>
auto groupBy(const Range &elements, KeyOf keyOf) {
    using T = std::remove_cvref_t<decltype(*std::begin(elements))>;
    using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf &, const T &>>;
    OrderedGroups<Key, T> groups;
    for (const auto &element : elements)
        groups.add(std::invoke(keyOf, element), element);
    return groups;
}
