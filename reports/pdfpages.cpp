#include "reports/pdfpages.h"

#include "platform/wholefile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <limits>

namespace {

// The markup's widths are screen pixels: laid out at the screen's 96 per inch.
const int resolution = 96;
// 2 cm around the text, inside the paper's 1 mm, as Qt prints a document.
const int textMargin = int(2 / 2.54 * resolution);

void setUpWriter(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
    writer.setResolution(resolution);
}

// A place where a page may begin: before a part (row -1, its heading
// included), or before one of a table's body rows, which then opens a table of
// its own under the header row.
struct Place {
    int part = 0;
    int row = -1;
    bool operator==(const Place &o) const { return part == o.part && row == o.row; }
};

// Which part and rows each table of a laid-out piece holds, in document order.
struct TableChunk {
    int part = 0;
    int firstRow = 0;
    int rows = 0;
};

// How much of the layout a part is, counted in table rows.
int weight(const PdfPart &p)
{
    return p.isTable() ? p.rows.size() : qMax(1, p.html.size() / 400);
}

// Where a place stands in the whole report, in the same count.
qint64 offsetOf(const QVector<PdfPart> &parts, const Place &place)
{
    qint64 offset = 0;
    for (int i = 0; i < place.part && i < parts.size(); ++i)
        offset += weight(parts.at(i));
    return offset + qMax(0, place.row);
}

QString markedText(const PdfPart &p, int index)
{
    if (!p.keepWithTable && !p.keepTogether)
        return p.html;
    QString text = p.html;
    const QString state = QStringLiteral("<p style=\"-qt-user-state:%1\"").arg(keptPartState + index);
    text.replace(QStringLiteral("<p>"), state + QLatin1Char('>'));
    text.replace(QStringLiteral("<p "), state + QLatin1Char(' '));
    return text;
}

// The parts from `from` on as one HTML text, up to about `limit` rows' worth
// (a table is closed after the row that reaches it); truncated tells that the
// text stops before the end of the report.
QString compose(const QVector<PdfPart> &parts, const Place &from, int limit, QVector<TableChunk> *chunks,
                bool *truncated)
{
    QString html;
    qint64 used = 0;
    bool cut = false;
    for (int i = from.part; i < parts.size(); ++i) {
        if (used >= limit) {
            cut = true;
            break;
        }
        const PdfPart &p = parts.at(i);
        if (!p.isTable()) {
            html += markedText(p, i);
            used += weight(p);
            continue;
        }
        const int first = i == from.part && from.row > 0 ? qMin(from.row, p.rows.size()) : 0;
        if (first == 0)
            html += p.html;
        const int end = int(qMin<qint64>(p.rows.size(), first + qMax<qint64>(1, limit - used)));
        html += p.tableTag + QStringLiteral("<thead>") + p.headerRow + QStringLiteral("</thead>");
        for (int r = first; r < end; ++r)
            html += p.rows.at(r);
        html += QStringLiteral("</table>");
        if (chunks)
            chunks->append({i, first, end - first});
        used += end - first;
        if (end < p.rows.size()) {
            cut = true;
            break;
        }
        html += p.tail;
    }
    if (truncated)
        *truncated = cut;
    return html;
}

// Positions of the laid-out document, in pixels from the top of the first page.
class Pages
{
public:
    Pages(const QTextDocument &doc, qreal pageHeight)
        : layout(doc.documentLayout()), height(pageHeight)
    {
    }

    int page(qreal y) const { return int(y / height); }
    qreal pageTop(int page) const { return page * height; }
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
    // Where a page ends that leaves a row to the next: the top of the row's
    // cells, so that the page shows the table closed below the row before.
    qreal rowEdge(QTextTable *t, int row) const { return rowTop(t, row) - t->format().cellPadding(); }
    qreal frameTop(QTextFrame *frame) const { return layout->frameBoundingRect(frame).top(); }

private:
    QAbstractTextDocumentLayout *layout;
    qreal height;
};

QVector<QTextTable *> tablesOf(const QTextDocument &doc)
{
    QVector<QTextTable *> tables;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (QTextTable *t = qobject_cast<QTextTable *>(frame))
            tables.append(t);
    return tables;
}

// The nearest block before a table that shows text: its heading.
QTextBlock headingOf(QTextTable *t)
{
    QTextBlock heading = t->firstCursorPosition().block().previous();
    while (heading.isValid() && heading.text().trimmed().isEmpty())
        heading = heading.previous();
    return heading;
}

// The place that moves the last row of the last table before a part (with
// what follows it) onto the next page.
bool breakBeforeLastRow(const QVector<TableChunk> &chunks, int part, Place *fix)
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

// Where a page ends so that what it leaves out opens the next page: the place
// that opens the next page, and how far down this one is drawn.
struct PageEnd {
    Place next;
    qreal at = 0;
};

// A piece of the report laid out from a place at the top of a page. The report
// is laid out a piece at a time, each from where the pages drawn before it
// end, so that the work grows with the length of the report, not its square.
class Piece
{
public:
    Piece(const QTextDocument &doc, const QVector<TableChunk> &chunks, const QVector<PdfPart> &parts,
          const Place &start, qreal pageHeight)
        : doc(doc), chunks(chunks), parts(parts), start(start), pages(doc, pageHeight), tables(tablesOf(doc))
    {
    }

    // The first place where something is split from what it belongs to and
    // can be mended: what is split at the top of the piece cannot.
    bool firstSplit(PageEnd *end) const;
    // The last page of the piece that a table's row opens, the row before it
    // ending on the page before: the pages above it are final as they are.
    bool lastPageStart(PageEnd *end) const;
    const Pages &positions() const { return pages; }

private:
    bool consistent() const { return tables.size() == chunks.size(); }
    qreal edgeOf(const Place &place) const;
    bool offer(const Place &fix, PageEnd *end, bool *found) const;

    const QTextDocument &doc;
    const QVector<TableChunk> &chunks;
    const QVector<PdfPart> &parts;
    const Place start;
    const Pages pages;
    const QVector<QTextTable *> tables;
};

// How far down the page before a place is drawn.
qreal Piece::edgeOf(const Place &place) const
{
    for (int k = 0; k < chunks.size(); ++k) {
        const TableChunk &c = chunks.at(k);
        if (c.part != place.part)
            continue;
        if (place.row >= 0)
            return pages.rowEdge(tables.at(k), place.row - c.firstRow + 1);
        const QTextBlock heading = headingOf(tables.at(k));
        return !parts.at(place.part).html.isEmpty() && heading.isValid() ? pages.top(heading)
                                                                         : pages.frameTop(tables.at(k));
    }
    // A part kept together or with its table: its first paragraph.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.userState() == keptPartState + place.part)
            return pages.top(b);
    return 0;
}

// Keeps the fix whose page ends highest; false when it cannot be made.
bool Piece::offer(const Place &fix, PageEnd *end, bool *found) const
{
    if (fix == start)
        return false;
    const qreal at = edgeOf(fix);
    if (!*found || at < end->at)
        *end = {fix, at};
    *found = true;
    return true;
}

bool Piece::firstSplit(PageEnd *end) const
{
    if (!consistent())
        return false;
    bool found = false;
    for (int k = 0; k < tables.size() && !found; ++k) {
        QTextTable *t = tables.at(k);
        const TableChunk &c = chunks.at(k);
        // A table's heading (its count line) alone at the foot of a page.
        if (c.firstRow == 0 && !parts.at(c.part).html.isEmpty()) {
            const QTextBlock heading = headingOf(t);
            if (heading.isValid() && pages.page(pages.bottom(heading) - 0.5) < pages.page(pages.rowTop(t, 0))
                && offer({c.part, -1}, end, &found))
                break;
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
            const Place fix = r == 1 && c.firstRow == 0 ? Place{c.part, -1} : Place{c.part, c.firstRow + r - 1};
            if ((orphanHead || pages.cut(t, r)) && offer(fix, end, &found))
                break;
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
    const qreal room = doc.pageSize().height() - 2 * textMargin;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        // A rule that closes the part goes with it (a rule takes no block state).
        QTextBlock last = it->second;
        while (last.next().isValid()
               && last.next().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            last = last.next();
        const qreal first = pages.top(it->first);
        const qreal bottom = pages.bottom(last);
        if (parts.at(it.key()).keepTogether && pages.page(first) != pages.page(bottom - 0.5) && bottom - first < room
            && offer({it.key(), -1}, end, &found))
            break;
        if (!parts.at(it.key()).keepWithTable)
            continue;
        QTextBlock before = it->first.previous();
        while (before.isValid() && before.text().trimmed().isEmpty())
            before = before.previous();
        Place fix;
        if (before.isValid() && pages.page(pages.bottom(before) - 0.5) < pages.page(first)) {
            if (breakBeforeLastRow(chunks, it.key(), &fix) && offer(fix, end, &found))
                break;
            continue;
        }
        // Signature lines part only as a whole: with the last rows when they
        // can go, else on their own.
        if (pages.page(first) != pages.page(bottom - 0.5)) {
            if (!breakBeforeLastRow(chunks, it.key(), &fix) || fix == start)
                fix = {it.key(), -1};
            if (offer(fix, end, &found))
                break;
        }
    }
    return found;
}

bool Piece::lastPageStart(PageEnd *end) const
{
    if (!consistent())
        return false;
    int best = 0;
    for (int k = 0; k < tables.size(); ++k) {
        QTextTable *t = tables.at(k);
        for (int r = 2; r < t->rows(); ++r) {
            const int page = pages.page(pages.rowTop(t, r));
            if (page > best && pages.page(pages.rowBottom(t, r - 1) - 0.5) == page - 1) {
                best = page;
                // Qt closes the table at the foot of the page before: that page is drawn whole.
                *end = {{chunks.at(k).part, chunks.at(k).firstRow + r - 1}, pages.pageTop(page)};
            }
        }
    }
    return best > 0;
}

// Draws pages one after another into the writer, each numbered at its foot, as Qt prints a document.
class PageWriter
{
public:
    PageWriter(QPdfWriter &writer, const QSizeF &body, const QFont &font)
        : writer(writer), painter(&writer), body(body), font(font), metrics(font, &writer)
    {
    }

    // The first `count` pages of doc, the last of them down to `end` only (all of it when end < 0).
    void draw(const QTextDocument &doc, int count, qreal end)
    {
        for (int i = 0; i < count; ++i) {
            if (written > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -i * body.height());
            QRectF view(0, i * body.height(), body.width(), body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            if (end >= 0 && i == count - 1) {
                view.setBottom(qMin(view.bottom(), end));
                // What begins at the end is left out, not drawn and clipped away.
                context.clip.setBottom(view.bottom() - 0.5);
            }
            painter.setClipRect(view);
            context.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&painter, context);
            painter.setClipping(false);
            number(i);
            painter.restore();
        }
    }

    // A report with nothing to show still has its one page.
    void finish()
    {
        if (written == 0)
            number(0);
        painter.end();
    }

private:
    void number(int page)
    {
        painter.setFont(font);
        const QString text = QString::number(++written);
        painter.drawText(QPointF(body.width() - textMargin - metrics.horizontalAdvance(text),
                                 (page + 1) * body.height() - textMargin + metrics.ascent() + 5 * resolution / 72.0),
                         text);
    }

    QPdfWriter &writer;
    QPainter painter;
    const QSizeF body;
    const QFont font;
    const QFontMetricsF metrics;
    int written = 0;
};

void setText(QTextDocument &doc, const QString &html)
{
    doc.setHtml(html);
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setMargin(textMargin);
    doc.rootFrame()->setFrameFormat(root);
    // The layout is made lazily, a part at a time: positions are read from a whole one.
    doc.pageCount();
}

// A piece holds about this many rows at first, and at most.
const int firstPiece = 64;
const int largestPiece = 4096;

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
    return compose(parts, {}, std::numeric_limits<int>::max(), nullptr, nullptr);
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

bool printPdfParts(const QVector<PdfPart> &parts, const QString &fileName, QString *error,
                   const std::function<void(int)> &progress)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpWriter(writer);
        const QSizeF body(writer.width(), writer.height());
        const QFont font = pdfReportFont();
        PageWriter out(writer, body, font);
        const qint64 total = qMax<qint64>(1, offsetOf(parts, {parts.size(), -1}));
        // Each piece runs from the top of a page to a little past the pages it
        // is drawn for; the next one begins where they end.
        Place start;
        int window = firstPiece;
        for (;;) {
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(&writer);
            doc.setDefaultFont(font);
            doc.setPageSize(body);
            QVector<TableChunk> chunks;
            bool truncated = false;
            setText(doc, compose(parts, start, window, &chunks, &truncated));
            const Piece piece(doc, chunks, parts, start, body.height());
            PageEnd end;
            const bool split = piece.firstSplit(&end);
            if (!split && !truncated) {
                out.draw(doc, doc.pageCount(), -1);
                break;
            }
            if (!split && !piece.lastPageStart(&end)) {
                // No page of it ends where the next may begin: a longer piece.
                window = window < std::numeric_limits<int>::max() / 2 ? 2 * window : std::numeric_limits<int>::max();
                continue;
            }
            const Pages &pages = piece.positions();
            int count = pages.page(end.at) + 1;
            // A page with nothing above its end is left to the next piece.
            if (end.at - (count - 1) * body.height() <= textMargin + 1)
                --count;
            out.draw(doc, count, end.at);
            const qint64 rows = offsetOf(parts, end.next) - offsetOf(parts, start);
            start = end.next;
            // After a split, about the rows the last pages held; after pages
            // that went through whole, a longer piece.
            window = split ? int(qBound<qint64>(16, rows * 13 / (10 * qMax(1, count)) + 4, largestPiece))
                           : qMin(2 * window, largestPiece);
            if (progress)
                progress(int(offsetOf(parts, start) * 100 / total));
        }
        out.finish();
    } // the writer finishes the document when it goes
    return Platform::writeWholeFile(fileName, pdf, error);
}
