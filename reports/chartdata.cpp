#include "reports/chartdata.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

int thinningStep(int n)
{
    if (n < 10000)
        return 1;
    if (n < 12000)
        return 2;
    if (n < 20000)
        return 4;
    if (n < 30000)
        return 6;
    if (n < 40000)
        return 8;
    return 10;
}

QVector<int> thinnedIndices(int n)
{
    QVector<int> kept;
    const int step = thinningStep(n);
    kept.reserve(step == 1 ? n : n / step + 2);
    // Counting back from the last index in blocks of `step`, the first index of
    // each block survives; index 0 also survives when the last block ends on it.
    const int last = n - 1;
    const bool keepFirst = (last % step == 0) || (last % step == step - 1);
    for (int j = 0; j < n; ++j) {
        if (step == 1 || (last - j) % step == step - 1 || (j == 0 && keepFirst))
            kept.append(j);
    }
    return kept;
}

void testCond_ThinSeries(QVector<double> &times, QVector<double> &values)
{
    const int n = qMin(times.size(), values.size());
    if (thinningStep(n) == 1)
        return;
    const QVector<int> kept = thinnedIndices(n);
    for (int out = 0; out < kept.size(); ++out) {
        times[out] = times[kept[out]];
        values[out] = values[kept[out]];
    }
    times.resize(kept.size());
    values.resize(kept.size());
}
