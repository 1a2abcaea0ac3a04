/*
 * Builds a repeatable list of Put, Delete and Replace operations from a seed and replays them onto
 * a plain map, so a checker can rebuild the content a writer should have stored. Both sides draw
 * from the generator in the same fixed order, so any added or reordered draw shifts every later
 * operation.
 */
#pragma once

// The operation sequence of the crash-consistency test, the same for the
// writer that is killed and the test that checks what survived.

#include "persistence/box.h"

#include <map>
#include <random>

namespace crashops {

using Content = std::map<std::uint32_t, QString>;

struct Op {
    enum Kind { Put, Delete, Replace } kind = Put;
    std::uint32_t key = 0;
    QString value;
    Content entries; // Replace
};

inline QString valueFor(std::mt19937 &rng, int index) {
    // Mostly small values, now and then one that spans several pages.
    const int size = std::uniform_int_distribution<int>(0, 9)(rng) == 0
                         ? std::uniform_int_distribution<int>(4000, 20000)(rng)
                         : std::uniform_int_distribution<int>(1, 300)(rng);
    // The op index prefix shows which operation wrote a value; all entries of one Replace share
    // it.
    QString value = QStringLiteral("op%1:").arg(index);
    value += QString(size, QChar(u'a' + index % 26));
    return value;
}

inline QList<Op> ops(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<std::uint32_t> key(0, 63);
    QList<Op> ops;
    for (int i = 0; i < count; ++i) {
        Op op;
        const int k = kind(rng);
        // Out of 0 to 99, below 62 is Put, 62 to 91 is Delete and the rest is Replace, so roughly
        // 62, 30 and 8 percent.
        if (k < 62) {
            op.kind = Op::Put;
            op.key = key(rng);
            op.value = valueFor(rng, i);
        } else if (k < 92) {
            op.kind = Op::Delete;
            op.key = key(rng);
        } else {
            op.kind = Op::Replace;
            // Keys may repeat, so the map can hold fewer than n entries; an n of 0 replaces the
            // content with nothing.
            const int n = std::uniform_int_distribution<int>(0, 40)(rng);
            for (int e = 0; e < n; ++e)
                op.entries[key(rng)] = valueFor(rng, i);
        }
        ops.append(op);
    }
    return ops;
}

inline void apply(Content &content, const Op &op) {
    switch (op.kind) {
    case Op::Put:
        content[op.key] = op.value;
        break;
    case Op::Delete:
        content.erase(op.key);
        break;
    case Op::Replace:
        content = op.entries;
        break;
    }
}

inline BoxEntries entriesOf(const Content &content) {
    BoxEntries entries;
    for (const auto &[key, value] : content)
        entries.append({key, value});
    return entries;
}

} // namespace crashops
