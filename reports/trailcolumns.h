#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// Calls each(start, length) for every word (a run without blanks) of text.
template <typename F>
void forEachWord(const QString &text, F each)
{
    for (int at = 0; at < text.size();) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        int end = at;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (end > at)
            each(at, end - at);
        at = end;
    }
}

// Widths of texts in the reports' font, in the markup's pixels (96 per inch).
// A long log repeats its words and texts: each is measured once.
class TextWidths
{
public:
    explicit TextWidths(bool bold);
    qreal of(const QString &text);

private:
    QImage device;
    QFontMetricsF metrics;
    QHash<QString, qreal> measured;
};

// The change log's columns: the dates on one line; the others as wide as their
// whole texts where the width allows, else sharing it by those widths, never
// narrower than their widest word. A word wider than a column's fair share
// (a link, a pasted code) does not count: it is broken inside its own column
// (breakLongWords) and leaves every column the width it has without it.
// cellRoom: what a cell's padding and border take beside its text.
struct TrailColumns {
    QVector<int> widths;
    QVector<bool> brokenWords; // a column holds words wider than its text's room
};
TrailColumns trailColumnWidths(const QVector<QStringList> &columns, const QStringList &titles, qreal cellRoom);

// The text with every word wider than room cut into parts that fit it, joined
// by zero-width spaces, where the layout may break a line.
QString breakLongWords(const QString &text, qreal room, TextWidths &widths);
