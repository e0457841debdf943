#pragma once

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

// The points of a key-sorted series that draw the same line as all of them
// where many share a pixel column: of each column its first and last point
// and its lowest and highest, in the order they come, at their own keys, so
// a line never runs back and forth across a column and no excursion is left
// out. columnOf maps a key to its pixel column; a value that is not finite
// stays, as the gap it makes in the line.
template <typename ColumnOf>
void appendColumnPoints(const QCPGraphData *begin, const QCPGraphData *end, ColumnOf columnOf,
                        QVector<QCPGraphData> *out)
{
    const QCPGraphData *first = nullptr, *low = nullptr, *high = nullptr, *last = nullptr;
    qint64 column = 0;
    const auto flush = [&] {
        if (!first)
            return;
        const QCPGraphData *kept[4] = {first, low, high, last};
        std::sort(kept, kept + 4);
        for (int i = 0; i < 4; ++i)
            if (i == 0 || kept[i] != kept[i - 1])
                out->append(*kept[i]);
        first = nullptr;
    };
    for (const QCPGraphData *p = begin; p != end; ++p) {
        if (!std::isfinite(p->value)) {
            flush();
            out->append(*p);
            continue;
        }
        const qint64 c = columnOf(p->key);
        if (!first || c != column) {
            flush();
            first = low = high = p;
            column = c;
        } else if (p->value < low->value) {
            low = p;
        } else if (p->value > high->value) {
            high = p;
        }
        last = p;
    }
    flush();
}
