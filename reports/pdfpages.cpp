#include "reports/pdfpages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace {

// The markup's widths are screen pixels: laid out at the screen's 96 per inch.
const int resolution = 96;
// 2 cm around the text, inside the paper's 1 mm, as Qt prints a document.
const int textMargin = int(2 / 2.54 * resolution);
const QString pageBreak = QStringLiteral(" style=\"page-break-before:always\"");

void setUpWriter(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
    writer.setResolution(resolution);
}

// Where the page breaks go: before a part (row -1, its heading included), or
// before one of its body rows, which then opens a table of its own with the header row.
struct Break {
    int part = 0;
    int row = -1;
    bool operator==(const Break &o) const { return part == o.part && row == o.row; }
};

// Which part and rows each table of the laid-out document holds, in document order.
struct TableChunk {
    int part = 0;
    int firstRow = 0;
    int rows = 0;
};

// The break goes into the first paragraph or table: a page break on an element
// around them (the pictures' "body") is not sure to be heeded.
QString withBreak(const QString &html)
{
    int at = 0;
    for (const QString &tag : {QStringLiteral("<p"), QStringLiteral("<table")}) {
        const int found = html.indexOf(tag);
        if (found >= 0 && (at == 0 || found < at))
            at = found;
    }
    return QString(html).insert(html.indexOf(QLatin1Char('>'), at), pageBreak);
}

QString compose(const QVector<PdfPart> &parts, const QVector<Break> &breaks, QVector<TableChunk> *chunks)
{
    QString html;
    for (int i = 0; i < parts.size(); ++i) {
        const PdfPart &p = parts.at(i);
        const bool before = breaks.contains({i, -1});
        if (!p.isTable()) {
            QString text = p.html;
            if (p.keepWithTable || p.keepTogether) {
                const QString state = QStringLiteral("<p style=\"-qt-user-state:%1\"").arg(keptPartState + i);
                text.replace(QStringLiteral("<p>"), state + QLatin1Char('>'));
                text.replace(QStringLiteral("<p "), state + QLatin1Char(' '));
            }
            html += before && text.startsWith(QLatin1Char('<')) ? withBreak(text) : text;
            continue;
        }
        html += before && !p.html.isEmpty() ? withBreak(p.html) : p.html;
        QVector<int> starts{0};
        for (const Break &b : breaks)
            if (b.part == i && b.row > 0 && b.row < p.rows.size())
                starts.append(b.row);
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (int c = 0; c < starts.size(); ++c) {
            const int first = starts.at(c);
            const int end = c + 1 < starts.size() ? starts.at(c + 1) : p.rows.size();
            const bool broken = c > 0 || (before && p.html.isEmpty());
            html += (broken ? withBreak(p.tableTag) : p.tableTag) + QStringLiteral("<thead>") + p.headerRow
                    + QStringLiteral("</thead>");
            for (int r = first; r < end; ++r)
                html += p.rows.at(r);
            html += QStringLiteral("</table>");
            if (chunks)
                chunks->append({i, first, end - first});
        }
        html += p.tail;
    }
    return html;
}

// Positions of the laid-out document, in pixels from the top of the first page.
class Pages
{
public:
    Pages(QTextDocument &doc, qreal pageHeight)
        : layout(doc.documentLayout()), height(pageHeight)
    {
    }

    int page(qreal y) const { return int(y / height); }
    // Where a block's lines are: a line that does not fit on a page is moved
    // within its block onto the next, which the block's own rectangle does not show.
    qreal top(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        return layout->blockBoundingRect(block).top() + (lines->lineCount() ? lines->lineAt(0).y() : 0);
    }
    qreal bottom(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        const QRectF rect = layout->blockBoundingRect(block);
        if (!lines->lineCount())
            return rect.bottom();
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        return rect.top() + last.y() + last.height();
    }

    qreal rowTop(QTextTable *t, int row) const
    {
        qreal y = 1e12;
        for (int c = 0; c < t->columns(); ++c)
            y = qMin(y, top(t->cellAt(row, c).firstCursorPosition().block()));
        return y;
    }
    qreal rowBottom(QTextTable *t, int row) const
    {
        qreal y = 0;
        for (int c = 0; c < t->columns(); ++c)
            y = qMax(y, bottom(t->cellAt(row, c).lastCursorPosition().block()));
        return y;
    }
    bool cut(QTextTable *t, int row) const { return page(rowTop(t, row)) != page(rowBottom(t, row) - 0.5); }

private:
    QAbstractTextDocumentLayout *layout;
    qreal height;
};

QVector<QTextTable *> tablesOf(QTextDocument &doc)
{
    QVector<QTextTable *> tables;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (QTextTable *t = qobject_cast<QTextTable *>(frame))
            tables.append(t);
    return tables;
}

// The break that moves the last row of the last table before a part (with
// what follows it) onto the next page.
bool breakBeforeLastRow(const QVector<TableChunk> &chunks, int part, Break *fix)
{
    for (int k = chunks.size() - 1; k >= 0; --k) {
        const TableChunk &c = chunks.at(k);
        if (c.part >= part)
            continue;
        if (c.rows >= 2)
            *fix = {c.part, c.firstRow + c.rows - 1};
        else if (c.firstRow == 0)
            *fix = {c.part, -1};
        else
            return false;
        return true;
    }
    return false;
}

// The first place, in document order, where something is split from what it belongs to.
bool firstSplit(QTextDocument &doc, const QVector<TableChunk> &chunks, const QVector<PdfPart> &parts,
                const QVector<Break> &breaks, qreal pageHeight, Break *fix)
{
    const Pages pages(doc, pageHeight);
    const QVector<QTextTable *> tables = tablesOf(doc);
    if (tables.size() != chunks.size())
        return false;
    for (int k = 0; k < tables.size(); ++k) {
        QTextTable *t = tables.at(k);
        const TableChunk &c = chunks.at(k);
        // A table's heading (its count line) alone at the foot of a page.
        if (c.firstRow == 0 && !parts.at(c.part).html.isEmpty()) {
            QTextBlock heading = t->firstCursorPosition().block().previous();
            while (heading.isValid() && heading.text().trimmed().isEmpty())
                heading = heading.previous();
            if (heading.isValid() && pages.page(pages.bottom(heading) - 0.5) < pages.page(pages.rowTop(t, 0))) {
                *fix = {c.part, -1};
                return true;
            }
        }
        // A row ends where the next begins: only a row whose next one begins on
        // another page (or the last row) can be cut, and only those are measured whole.
        int nextPage = t->rows() > 1 ? pages.page(pages.top(t->cellAt(1, 0).firstCursorPosition().block())) : 0;
        for (int r = 1; r < t->rows(); ++r) {
            const int page = nextPage;
            if (r + 1 < t->rows())
                nextPage = pages.page(pages.top(t->cellAt(r + 1, 0).firstCursorPosition().block()));
            if (r > 1 && r + 1 < t->rows() && nextPage == page)
                continue;
            // The head alone at the foot of a page, or a row cut across two.
            const bool orphanHead = r == 1 && pages.page(pages.rowTop(t, 1)) > pages.page(pages.rowBottom(t, 0));
            if (orphanHead || pages.cut(t, r)) {
                *fix = r == 1 && c.firstRow == 0 ? Break{c.part, -1} : Break{c.part, c.firstRow + r - 1};
                return true;
            }
        }
    }
    // The first and last block of each kept part.
    QMap<int, QPair<QTextBlock, QTextBlock>> kept;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int i = b.userState() - keptPartState;
        if (i < 0 || i >= parts.size())
            continue;
        auto it = kept.find(i);
        if (it == kept.end())
            kept.insert(i, {b, b});
        else
            it->second = b;
    }
    const qreal room = pageHeight - 2 * textMargin;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        // A rule that closes the part goes with it (a rule takes no block state).
        QTextBlock end = it->second;
        while (end.next().isValid() && end.next().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            end = end.next();
        const qreal first = pages.top(it->first);
        const qreal last = pages.bottom(end);
        if (parts.at(it.key()).keepTogether && pages.page(first) != pages.page(last - 0.5) && last - first < room) {
            *fix = {it.key(), -1};
            return true;
        }
        if (!parts.at(it.key()).keepWithTable)
            continue;
        QTextBlock before = it->first.previous();
        while (before.isValid() && before.text().trimmed().isEmpty())
            before = before.previous();
        if (before.isValid() && pages.page(pages.bottom(before) - 0.5) < pages.page(first))
            return breakBeforeLastRow(chunks, it.key(), fix);
        // Signature lines part only as a whole: with the last rows when they
        // can go, else on their own.
        if (pages.page(first) != pages.page(last - 0.5)) {
            if (!breakBeforeLastRow(chunks, it.key(), fix) || breaks.contains(*fix))
                *fix = {it.key(), -1};
            return true;
        }
    }
    return false;
}

// Paints each page of the laid-out document, with its number at the foot, as Qt prints one.
void paintPages(QTextDocument &doc, QPdfWriter &writer, const QSizeF &body)
{
    QPainter painter(&writer);
    const QFontMetricsF metrics(doc.defaultFont(), &writer);
    const QPointF numberAt(body.width() - textMargin,
                           body.height() - textMargin + metrics.ascent() + 5 * resolution / 72.0);
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * body.height());
        const QRectF view(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(doc.defaultFont());
        const QString number = QString::number(i + 1);
        painter.drawText(QPointF(numberAt.x() - metrics.horizontalAdvance(number), numberAt.y() + view.top()),
                         number);
        painter.restore();
    }
}

void setText(QTextDocument &doc, const QString &html)
{
    doc.setHtml(html);
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(textMargin);
    doc.rootFrame()->setFrameFormat(root);
    // The layout is made lazily, a part at a time: positions are read from a whole one.
    doc.pageCount();
}

// A write cut short by a full disk sets no error, and QSaveFile::commit() keeps
// none from the flush it makes, so a report could be "saved" short or fail as
// "Unknown error". Every byte is written and flushed here, and the reason the
// system gives is kept.
bool writeWhole(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += qMax<qint64>(0, n);
    }
    ok = ok && file.flush();
    if (ok && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

QFont pdfReportFont()
{
    // A desktop's usual 9-point text, whatever the platform's default.
    QFont font = QTextDocument().defaultFont();
    font.setPointSize(9);
    return font;
}

QString pdfPartsHtml(const QVector<PdfPart> &parts)
{
    return compose(parts, {}, nullptr);
}

int pdfTextWidth()
{
    static const int width = [] {
        QPdfWriter writer(QString{});
        setUpWriter(writer);
        return writer.width() - 2 * textMargin;
    }();
    return width;
}

bool printPdfParts(const QVector<PdfPart> &parts, const QString &fileName, QString *error)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpWriter(writer);
        const QSizeF body(writer.width(), writer.height());
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(pdfReportFont());
        doc.setPageSize(body);
        QVector<Break> breaks;
        // Each break moves what follows it; the next split is looked for after laying out again.
        for (int round = 0; round < 200; ++round) {
            QVector<TableChunk> chunks;
            setText(doc, compose(parts, breaks, &chunks));
            Break fix;
            if (!firstSplit(doc, chunks, parts, breaks, body.height(), &fix) || breaks.contains(fix))
                break;
            breaks.append(fix);
        }
        paintPages(doc, writer, body);
    } // the writer finishes the document when it goes
    return writeWhole(fileName, pdf, error);
}
