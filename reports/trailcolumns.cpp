/*
 * Sizes the change log's table columns from the measured widths of their texts and cuts over-long
 * words so that they fit. A TextWidths, built on a 96-per-inch image device in the report font,
 * measures and caches each text. measure() reduces each column to its widest word and widest whole
 * line, leaving out words wider than a cap. trailColumnWidths() turns these into integer widths
 * within 99% of the PDF text width. breakLongWords() then splits words too wide for their cell at
 * zero-width spaces.
 */
#include "reports/trailcolumns.h"

#include "reports/pdfpages.h"

#include <QtMath>

#include <limits>

namespace {

QFont reportFont(bool bold)
{
    QFont font = pdfReportFont();
    font.setBold(bold);
    return font;
}

QImage screenDevice()
{
    QImage device(1, 1, QImage::Format_ARGB32);
    // 3780 dots per metre is about 96 per inch, so widths come out in the markup's pixels whatever
    // screen the program runs on.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return device;
}

// What a column's values ask for: their widest word, and their widest text on
// one line, both as if the words wider than `cap` were not there.
struct Needs {
    qreal word = 0, whole = 0, longestWord = 0;
};

Needs measure(const QStringList &values, qreal cap, TextWidths &widths)
{
    Needs needs;
    for (const QString &text : values) {
        // A word over the cap is subtracted from its line's width, so one long link does not widen
        // the whole column.
        qreal excess = 0;
        forEachWord(text, [&](int at, int length) {
            const qreal w = widths.of(text.mid(at, length));
            needs.longestWord = qMax(needs.longestWord, w);
            if (w > cap)
                excess += w;
            else
                needs.word = qMax(needs.word, w);
        });
        needs.whole = qMax(needs.whole, widths.of(text) - excess);
    }
    return needs;
}

qreal widestTitleWord(const QString &title, TextWidths &bold)
{
    qreal most = 0;
    forEachWord(title, [&](int at, int length) { most = qMax(most, bold.of(title.mid(at, length))); });
    return most;
}

} // namespace

TextWidths::TextWidths(bool bold)
    : device(screenDevice())
    , metrics(reportFont(bold), &device)
{
}

qreal TextWidths::of(const QString &text)
{
    auto it = measured.constFind(text);
    // Repeated words and texts hit the cache; only a new text is measured.
    if (it == measured.constEnd())
        it = measured.insert(text, metrics.horizontalAdvance(text));
    return *it;
}

TrailColumns trailColumnWidths(const QVector<QStringList> &columns, const QStringList &titles, qreal cellRoom)
{
    const int room = pdfTextWidth() * 99 / 100;
    const int n = columns.size();
    TrailColumns out;
    out.widths.resize(n);
    out.brokenWords.resize(n);
    if (n == 0)
        return out;
    TextWidths plain(false), bold(true);
    const qreal unlimited = std::numeric_limits<qreal>::max();
    // The date column discounts no word, since an unlimited cap is never exceeded; it is sized to
    // its widest whole line so each date stays on one line.
    const Needs dates = measure(columns.at(0), unlimited, plain);
    out.widths[0] = qCeil(qMax(dates.whole, widestTitleWord(titles.at(0), bold)) + cellRoom);
    const int rest = room - out.widths[0];
    // The share each other column has when all of them need more than their room.
    const qreal cap = qMax<qreal>(1, qreal(rest) / qMax(1, n - 1) - cellRoom);
    // titles must hold at least as many entries as columns; a title's widest word counts toward
    // both least and natural.
    QVector<int> least(n), natural(n);
    int wanted = 0, floor = 0;
    for (int c = 1; c < n; ++c) {
        const Needs needs = measure(columns.at(c), cap, plain);
        const qreal title = widestTitleWord(titles.at(c), bold);
        least[c] = qCeil(qMax(needs.word, title) + cellRoom);
        natural[c] = qMax(least[c], qCeil(qMax(needs.whole, title) + cellRoom));
        out.brokenWords[c] = needs.longestWord > cap;
        wanted += natural[c];
        floor += least[c];
    }
    for (int c = 1; c < n; ++c) {
        // Surplus goes in proportion to natural width: with rest 600 and naturals 200 and 300,
        // wanted is 500 and the columns get 240 and 360. Integer division can leave a pixel or two
        // unused.
        if (wanted <= rest)
            out.widths[c] = natural[c] + (rest - wanted) * natural[c] / qMax(1, wanted);
        else if (floor < rest)
            out.widths[c] = least[c] + qint64(rest - floor) * (natural[c] - least[c]) / qMax(1, wanted - floor);
        else
            out.widths[c] = rest * least[c] / qMax(1, floor);
    }
    // A column narrower than its widest word breaks it too.
    for (int c = 1; c < n; ++c)
        out.brokenWords[c] = out.brokenWords[c] || out.widths[c] < least[c];
    return out;
}

QString breakLongWords(const QString &text, qreal room, TextWidths &widths)
{
    QString out;
    int copied = 0;
    forEachWord(text, [&](int at, int length) {
        const QString word = text.mid(at, length);
        if (widths.of(word) <= room)
            return;
        out += text.midRef(copied, at - copied);
        int start = 0;
        while (start < word.size()) {
            // The longest part from start that fits, at least one character, never half a pair.
            int end = start + 1;
            // Keeps a surrogate pair whole even when its first half alone is the smallest part.
            if (end < word.size() && word.at(end - 1).isHighSurrogate())
                ++end;
            while (end < word.size()) {
                int next = end + (word.at(end).isHighSurrogate() && end + 1 < word.size() ? 2 : 1);
                if (widths.of(word.mid(start, next - start)) > room)
                    break;
                end = next;
            }
            // Every part but the first starts with a zero-width space, where the layout may break
            // the line.
            if (start > 0)
                out += QChar(0x200B);
            out += word.midRef(start, end - start);
            start = end;
        }
        copied = at + length;
    });
    // Zero only when no word was cut, so the text is returned unchanged.
    if (copied == 0)
        return text;
    out += text.midRef(copied);
    return out;
}
