#include "keyed_list_model.h"

QList<qsizetype> KeyedListModel::longestIncreasingRun(const QList<qsizetype> &sequence) {
    // Patience sorting: tails[k] is the index of the smallest last value of a
    // run of length k + 1 found so far; before[i] the previous index of the
    // run that ends at i.
    QList<qsizetype> tails;
    QList<qsizetype> before(sequence.size(), -1);
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), sequence[i],
            [&sequence](qsizetype index, qsizetype value) { return sequence[index] < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<qsizetype> run(tails.size());
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(), k = tails.size() - 1; i >= 0;
         i = before[i], --k)
        run[k] = i;
    return run;
}
