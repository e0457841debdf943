#include "reports/pdfgenerator.h"

#include "reports/picturelegend.h"
#include "reports/trailcolumns.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QtMath>

#include <cmath>

namespace {

const QString rule = QStringLiteral("<hr align=\"center\" width=\"520\" size=\"1\"/>");
const QString signatureSpace = QStringLiteral(" _______________________</p>");

QString esc(const QString &text) { return text.toHtmlEscaped(); }
// A figure that could not be made (no readable value) shows as a dash, not as "nan".
QString num(double value) { return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("-"); }
bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }

// The legend kept in a chart picture, printed below it: a square in each
// line's colour before its name, each entry kept on one line.
QString pictureLegend(const QString &picture)
{
    QStringList entries;
    for (const LegendLine &line : readPictureLegend(picture))
        entries << QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;").arg(line.first.name())
                       + esc(line.second).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    if (entries.isEmpty())
        return QString();
    return QStringLiteral("<p align=center>") + entries.join(QStringLiteral(" &nbsp; ")) + QStringLiteral("</p>");
}

// The width of the widest word of the texts (or of the widest whole text), in
// the markup's pixels (96 per inch). A long log repeats its words and texts:
// each is measured once.
qreal widest(const QStringList &texts, bool bold, bool words = true)
{
    TextWidths width(bold);
    qreal most = 0;
    for (const QString &text : texts) {
        if (!words) {
            most = qMax(most, width.of(text));
            continue;
        }
        forEachWord(text, [&](int at, int length) { most = qMax(most, width.of(text.mid(at, length))); });
    }
    return most;
}
qreal widestWord(const QStringList &texts, bool bold) { return widest(texts, bold); }

// A bordered cell's padding and border on both sides, with a little to spare.
const qreal cellRoom = 2 * 3 + 2 + 4;

// The width a column needs: its values on one line each, and whole words of its title.
int columnWidth(const QStringList &values, const QString &title, bool valuesWrap = false)
{
    return qCeil(qMax(widest(values, false, valuesWrap), widestWord({title}, true)) + cellRoom);
}

// A table as wide as the text, a shade less for its borders. Not "centred":
// the layout moves a centred table by half the margins, past the right one.
const QString fullWidthTable = QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"99%\">");

// A column width as a share of the text's: lengths in pixels are scaled by the
// screen's resolution when laid out, shares are not.
QString share(int pixels) { return QString::number(std::ceil(pixels * 1000.0 / pdfTextWidth()) / 10.0) + QLatin1Char('%'); }

} // namespace

PdfGenerator::PdfGenerator(const QString &file)
    : fileName(file)
{
}

void PdfGenerator::clear()
{
    parts.clear();
    unreadable.clear();
}

void PdfGenerator::add(const QString &text)
{
    PdfPart part;
    part.html = text;
    parts.append(part);
}

void PdfGenerator::addHeader(const QString &title, const QString &organisation, const QString &address,
                             const QString &periodFrom, const QString &periodTo, const QString &created)
{
    const QString line = QStringLiteral("</p><p ><b align=left>");
    add(QStringLiteral("<h1 align=center>") + esc(title) + QStringLiteral("</h1><p ><b align=left>")
            + QObject::tr("Организация") + QStringLiteral(":</b> ") + esc(organisation) + line
            + QObject::tr("Адрес помещения хранения") + QStringLiteral(":</b> ") + esc(address) + line
            + QObject::tr("Период хранения") + QStringLiteral(":</b> ") + esc(periodFrom) + QStringLiteral(" ... ")
            + esc(periodTo) + line + QObject::tr("Дата создания отчёта") + QStringLiteral(":</b> ") + esc(created)
            + QStringLiteral("</p>") + rule);
}

void PdfGenerator::addSensorTable(const QVector<ReportSensorSummary> &summaries)
{
    // The temperature titles are translated with the others, so that an English
    // report does not mix a Cyrillic "Т" with a Latin "T".
    const QString head = QStringLiteral("</th><th align=left>");
    // Left to the layout, the name column can be given less than a word of a
    // name, which is then broken inside, or wrap a short name. It is made as wide
    // as its widest name, up to 40% of the width; a longer name wraps at its spaces.
    const QString nameTitle = QObject::tr("Датчик (Имя)");
    QStringList names;
    for (const ReportSensorSummary &s : summaries)
        names << s.sensorName;
    const int textWidth = pdfTextWidth();
    const int nameWidth = qMax(qMin(qCeil(widest(names, false, false) + cellRoom), textWidth * 2 / 5),
                               qCeil(qMax(widestWord(names, false), widestWord({nameTitle}, true)) + cellRoom));
    PdfPart table;
    table.tableTag = QStringLiteral("<table cellpadding=\"3\" width=\"99%\">");
    table.headerRow = QStringLiteral("<tr><th align=left width=\"%1\">").arg(share(nameWidth)) + nameTitle + head
                      + QObject::tr("Т min, °C") + head + QObject::tr("Т max, °C") + head + QObject::tr("Т ср, °C")
                      + QStringLiteral("</th><th align=left>H min, %</th><th align=left>H max, %</th><th align=left>")
                      + QObject::tr("H ср, %") + QStringLiteral("</th></tr>");
    const QString cell = QStringLiteral("</td><td>");
    QString unread;
    for (const ReportSensorSummary &s : summaries) {
        const bool hum = humidityModel(s.sensorType);
        const QString dash = QStringLiteral("-");
        table.rows << QStringLiteral("<tr><td>") + esc(s.sensorName) + cell + num(s.tempMin) + cell + num(s.tempMax)
                          + cell + num(s.tempSum) + cell + (hum ? num(s.humMin) : dash) + cell
                          + (hum ? num(s.humMax) : dash) + cell + (hum ? num(s.humSum) : dash)
                          + QStringLiteral("</td></tr>");
        // Values that are not finite are left out of the figures, and the report says so.
        const int tempLeft = s.count - s.tempCount;
        const int humLeft = hum ? s.count - s.humCount : 0;
        if (tempLeft > 0 || humLeft > 0)
            unread += QStringLiteral("<p>")
                      + (hum ? QObject::tr("%1: не учтены нечитаемые значения: температура — %2, влажность — %3")
                                   .arg(esc(s.sensorName))
                                   .arg(tempLeft)
                                   .arg(humLeft)
                             : QObject::tr("%1: не учтены нечитаемые значения температуры: %2")
                                   .arg(esc(s.sensorName))
                                   .arg(tempLeft))
                      + QStringLiteral("</p>");
    }
    table.tail = unread + rule;
    parts.append(table);
}

void PdfGenerator::addExcursions(const QVector<ReportLineRecord> &rows,
                                 const QMap<int, ReportCommentLabel> &commentLabels, bool temperature)
{
    PdfPart table;
    // The count line heads its table: the two never part.
    table.html = QStringLiteral("<p><b align=\"left\">")
                 + (temperature ? QObject::tr("Количество выходов температуры за пределы")
                                : QObject::tr("Количество выходов влажности за пределы"))
                 + QStringLiteral(":</b> ") + QString::number(rows.size()) + QStringLiteral("</p>");
    if (rows.isEmpty()) {
        parts.append(table);
        return;
    }
    // Every column of figures as wide as its values, so that a row keeps to one
    // line; the names take the rest of the width and wrap only where a name is
    // wider than that. Dates go to two lines only when the names would have no room.
    QStringList names, exits, entries, durations, figures;
    for (const ReportLineRecord &r : rows) {
        names << r.sensorName;
        exits << r.exit;
        entries << r.entry;
        durations << r.duration;
        figures << num(r.statistic);
    }
    const QString nameTitle = QObject::tr("Датчик (Имя)");
    const QString exitTitle = QObject::tr("Дата выхода");
    const QString entryTitle = QObject::tr("Дата входа");
    const QString durationTitle = QObject::tr("Продолжительность выхода");
    const QString figureTitle = temperature ? QObject::tr("Средняя кинетическая температура") + QStringLiteral(", °C")
                                            : QObject::tr("Средняя влажность") + QStringLiteral(", %");
    const int textWidth = pdfTextWidth();
    const int nameNeeds = qMax(qMin(qCeil(widest(names, false, false) + cellRoom), textWidth * 2 / 5),
                               qCeil(qMax(widestWord(names, false), widestWord({nameTitle}, true)) + cellRoom));
    const int rest = columnWidth(durations, durationTitle) + columnWidth(figures, figureTitle);
    int exitWidth = columnWidth(exits, exitTitle);
    int entryWidth = columnWidth(entries, entryTitle);
    if (textWidth - rest - exitWidth - entryWidth < nameNeeds) {
        exitWidth = columnWidth(exits, exitTitle, true);
        entryWidth = columnWidth(entries, entryTitle, true);
    }
    const QString th = QStringLiteral("</th><th width=\"%1\">");
    table.tableTag = fullWidthTable;
    table.headerRow = QStringLiteral("<tr><th>") + nameTitle + th.arg(share(exitWidth)) + exitTitle
                      + th.arg(share(entryWidth)) + entryTitle + th.arg(share(columnWidth(durations, durationTitle)))
                      + durationTitle + th.arg(share(columnWidth(figures, figureTitle))) + figureTitle
                      + QStringLiteral("</th></tr>");
    const QString marked = temperature
                               ? QStringLiteral("<tr><td align=center style=\"text-decoration:underline; color:#0000ff\" >")
                               : QStringLiteral("<tr><td align=center style=\"text-decoration:underline; color:#0000ff\">");
    const QString plain = QStringLiteral("<tr><td align=center>");
    const QString cell = QStringLiteral("</td><td align=center>");
    for (const ReportLineRecord &r : rows) {
        const auto label = commentLabels.constFind(r.rowKey);
        const bool commented = label != commentLabels.constEnd() && !label->comment.isEmpty();
        table.rows << (commented ? marked : plain) + esc(r.sensorName) + cell + esc(r.exit) + cell + esc(r.entry)
                          + cell + esc(r.duration) + cell + num(r.statistic) + QStringLiteral("</td></tr>");
    }
    table.tail = QStringLiteral("<br>") + rule;
    parts.append(table);
}

void PdfGenerator::addTempExcursions(const QVector<ReportLineRecord> &rows,
                                     const QMap<int, ReportCommentLabel> &commentLabels)
{
    addExcursions(rows, commentLabels, true);
}

void PdfGenerator::addHumExcursions(const QVector<ReportLineRecord> &rows,
                                    const QMap<int, ReportCommentLabel> &commentLabels)
{
    addExcursions(rows, commentLabels, false);
}

void PdfGenerator::addCorrectiveActions(const QMap<int, ReportCommentLabel> &commentLabels)
{
    if (commentLabels.isEmpty())
        return;
    QString html = QStringLiteral("<h2 align=center>") + QObject::tr("Корректирующие действия по выходам за пределы")
            + QStringLiteral("</h2>");
    // Comments are stored as the user wrote them, so they are printed unchanged.
    for (auto it = commentLabels.cbegin(); it != commentLabels.cend(); ++it) {
        if (it->comment.isEmpty())
            continue;
        // Each comment of the row (one a quantity) and each line typed starts a line.
        html += QStringLiteral("<h3>") + esc(it->label) + QStringLiteral("</h3><p>")
                + esc(it->comment).replace(QLatin1Char('\n'), QLatin1String("<br>")) + QStringLiteral("</p>");
    }
    add(html + rule);
}

void PdfGenerator::addChartImages(const QVector<QString> &images, bool temperature, bool humidity, bool pressure)
{
    QVector<PdfPart> pictures;
    for (int i = 0; i < images.size(); ++i) {
        if ((i == 0 && !temperature) || (i == 1 && !humidity) || (i == 2 && !pressure))
            continue;
        // A picture that does not read whole would print as a small empty box.
        if (unreadable.isEmpty() && QImageReader(images.at(i)).read().isNull())
            unreadable = QObject::tr("рисунок графика %1 не читается").arg(images.at(i));
        // Each picture with its legend below it, the two on one page.
        PdfPart picture;
        picture.html = QStringLiteral("<p align=center><img src=\"") + esc(images.at(i))
                       + QStringLiteral("\" width=\"580\" height=\"160\"></p>") + pictureLegend(images.at(i));
        picture.keepTogether = true;
        pictures.append(picture);
    }
    if (pictures.isEmpty())
        return;
    pictures.first().html.prepend(QStringLiteral("<body align=\"center\">"));
    // The rule closes the last picture's page rather than one of its own.
    pictures.last().html += QStringLiteral("</body>") + rule;
    parts += pictures;
}

void PdfGenerator::addAuditTrail(const QVector<QString> &dates, const QVector<QString> &users,
                                 const QVector<QString> &texts, const QVector<QString> &comments)
{
    PdfPart table;
    table.html = QStringLiteral("<p><b align=\"left\">") + QObject::tr("Журнал изменений") + QStringLiteral("</b></p>");
    // Only as far as every column reaches.
    const int rows = qMin(qMin(dates.size(), users.size()), qMin(texts.size(), comments.size()));
    if (rows == 0) {
        parts.append(table);
        return;
    }
    // One set of widths for the whole table, whatever rows a page holds: the
    // dates keep to one line, the other columns share the rest.
    const QStringList titles{QObject::tr("Дата"), QObject::tr("Пользователь"), QObject::tr("Лог"),
                             QObject::tr("Комментарий")};
    const QVector<QStringList> columns{QStringList(dates.mid(0, rows).toList()), QStringList(users.mid(0, rows).toList()),
                                       QStringList(texts.mid(0, rows).toList()),
                                       QStringList(comments.mid(0, rows).toList())};
    const TrailColumns layout = trailColumnWidths(columns, titles, cellRoom);
    table.tableTag = fullWidthTable;
    table.headerRow = QStringLiteral("<tr>");
    for (int c = 0; c < titles.size(); ++c)
        table.headerRow += QStringLiteral("<th width=\"%1\">").arg(share(layout.widths.at(c))) + titles.at(c)
                           + QStringLiteral("</th>");
    table.headerRow += QStringLiteral("</tr>");
    // A word wider than its column is broken inside it, so that it never widens it over the others.
    TextWidths measured(false);
    const auto cellText = [&](int c, int i) {
        const QString &text = columns.at(c).at(i);
        return esc(layout.brokenWords.at(c) ? breakLongWords(text, layout.widths.at(c) - cellRoom, measured) : text);
    };
    const QString cell = QStringLiteral("</td><td align=center>");
    for (int i = 0; i < rows; ++i)
        table.rows << QStringLiteral("<tr><td align=center>") + cellText(0, i) + cell + cellText(1, i) + cell
                          + cellText(2, i) + cell + cellText(3, i) + QStringLiteral("</td></tr>");
    table.tail = QStringLiteral("<br>");
    parts.append(table);
}

void PdfGenerator::addSignatures(const QString &responsiblePerson, const QString &reportAuthor)
{
    addSigned(QStringLiteral("<br><p><b align=\"left\">") + QObject::tr("Лицо генерирующее отчёт")
              + QStringLiteral(": </b>") + esc(reportAuthor)
              + QStringLiteral(" _______________________</p><br><p><b align=\"left\">")
              + QObject::tr("Ответственное лицо") + QStringLiteral(": </b>") + esc(responsiblePerson)
              + signatureSpace);
}

void PdfGenerator::addSignature(const QString &responsiblePerson)
{
    addSigned(QStringLiteral("<p><b align=\"left\">") + QObject::tr("Ответственное лицо") + QStringLiteral(": </b>")
              + esc(responsiblePerson) + signatureSpace);
}

void PdfGenerator::addSigned(const QString &text)
{
    // The signatures sign the tables: they never open a page without rows above them.
    PdfPart part;
    part.html = text;
    part.keepWithTable = true;
    parts.append(part);
}

bool PdfGenerator::print(QString *error, const std::function<void(int)> &progress)
{
    if (!unreadable.isEmpty()) {
        if (error)
            *error = unreadable;
        return false;
    }
    // The text stays Unicode: no code-page round trip that would lose characters.
    return printPdfParts(parts, fileName, error, progress);
}

bool printHtmlToPdf(const QString &html, const QString &fileName, QString *error)
{
    PdfPart part;
    part.html = html;
    return printPdfParts({part}, fileName, error);
}
