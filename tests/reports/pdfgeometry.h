#pragma once

#include "tests/reports/reportreaders.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// The laid-out pages of a PDF as pdftotext draws them (-bbox-layout): pages of
// text blocks, blocks of lines, lines of words, each with its box in points
// from the page's top left corner.
namespace PdfGeometry {

struct Word {
    QRectF box;
    QString text; // non-breaking spaces read as plain ones
};

struct Line {
    QRectF box;
    QVector<Word> words;
    QString text() const
    {
        QStringList t;
        for (const Word &w : words)
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
};

struct Block {
    QRectF box;
    QVector<Line> lines;
    QString text() const
    {
        QStringList t;
        for (const Line &l : lines)
            t << l.text();
        return t.join(QLatin1Char(' '));
    }
};

struct Page {
    QSizeF size;
    QVector<Block> blocks;
    QVector<Line> lines() const
    {
        QVector<Line> all;
        for (const Block &b : blocks)
            all += b.lines;
        return all;
    }
};

inline QRectF boxOf(const QXmlStreamAttributes &a)
{
    const double x0 = a.value("xMin").toDouble(), y0 = a.value("yMin").toDouble();
    return QRectF(x0, y0, a.value("xMax").toDouble() - x0, a.value("yMax").toDouble() - y0);
}

inline QVector<Page> read(const QString &pdf)
{
    QByteArray out;
    if (!ReportReaders::run("pdftotext", {"-bbox-layout", "-enc", "UTF-8", pdf, "-"}, &out))
        return {};
    QVector<Page> pages;
    QXmlStreamReader xml(out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("page")) {
            Page p;
            p.size = QSizeF(a.value("width").toDouble(), a.value("height").toDouble());
            pages.append(p);
        } else if (name == QLatin1String("block") && !pages.isEmpty()) {
            pages.last().blocks.append({boxOf(a), {}});
        } else if (name == QLatin1String("line") && !pages.isEmpty() && !pages.last().blocks.isEmpty()) {
            pages.last().blocks.last().lines.append({boxOf(a), {}});
        } else if (name == QLatin1String("word") && !pages.isEmpty() && !pages.last().blocks.isEmpty()
                   && !pages.last().blocks.last().lines.isEmpty()) {
            const QRectF box = boxOf(a);
            const QString text = xml.readElementText().replace(QChar(0x00A0), QLatin1Char(' '));
            pages.last().blocks.last().lines.last().words.append({box, text});
        }
    }
    return pages;
}

// The page (from 0) and line where a text first appears as one line's text or part of it.
struct Found {
    int page = -1;
    Line line;
};
inline Found find(const QVector<Page> &pages, const QString &text)
{
    for (int p = 0; p < pages.size(); ++p)
        for (const Line &l : pages.at(p).lines())
            if (l.text().contains(text))
                return {p, l};
    return {};
}

} // namespace PdfGeometry
