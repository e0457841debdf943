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

void testCond_ThinSeries(QVector<double> &times, QVector<double> &values)
{
    const int n = qMin(times.size(), values.size());
    const int step = thinningStep(n);
    if (step == 1)
        return;
    // Counting back from the last index in blocks of `step`, the first index of
    // each block survives; index 0 also survives when the last block ends on it.
    const int last = n - 1;
    const bool keepFirst = (last % step == 0) || (last % step == step - 1);
    int out = 0;
    for (int j = 0; j < n; ++j) {
        if ((last - j) % step == step - 1 || (j == 0 && keepFirst)) {
            times[out] = times[j];
            values[out] = values[j];
            ++out;
        }
    }
    times.resize(out);
    values.resize(out);
}
