#include "reports/pdfgenerator.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QtMath>

#include <cmath>

namespace {

const QString rule = QStringLiteral("<hr align=\"center\" width=\"520\" size=\"1\"/>");
const QString signatureSpace = QStringLiteral(" _______________________</p>");

QString esc(const QString &text) { return text.toHtmlEscaped(); }
// A figure that could not be made (no readable value) shows as a dash, not as "nan".
QString num(double value) { return std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("-"); }
bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }

// The table layout gives a column less than the widest word of its bold title
// and breaks the word ("Продолжительнос-ть"); an unbreakable cell with one word
// per line keeps its words whole.
QString wordPerLine(const QString &title)
{
    return esc(title).split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QStringLiteral("<br>"));
}

// A desktop's usual 9-point text, whatever the platform's default.
QFont reportFont()
{
    QFont font = QTextDocument().defaultFont();
    font.setPointSize(9);
    return font;
}

// The width of the widest word of the texts, in the markup's pixels (96 per inch).
qreal widestWord(const QStringList &texts, bool bold)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont font = reportFont();
    font.setBold(bold);
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (const QString &text : texts) {
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = qMax(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

} // namespace

PdfGenerator::PdfGenerator(const QString &file)
    : fileName(file)
{
}

void PdfGenerator::clear()
{
    html.clear();
}

void PdfGenerator::addHeader(const QString &title, const QString &organisation, const QString &address,
                             const QString &periodFrom, const QString &periodTo, const QString &created)
{
    const QString line = QStringLiteral("</p><p ><b align=left>");
    html += QStringLiteral("<h1 align=center>") + esc(title) + QStringLiteral("</h1><p ><b align=left>")
            + QObject::tr("Организация") + QStringLiteral(":</b> ") + esc(organisation) + line
            + QObject::tr("Адрес помещения хранения") + QStringLiteral(":</b> ") + esc(address) + line
            + QObject::tr("Период хранения") + QStringLiteral(":</b> ") + esc(periodFrom) + QStringLiteral(" ... ")
            + esc(periodTo) + line + QObject::tr("Дата создания отчёта") + QStringLiteral(":</b> ") + esc(created)
            + QStringLiteral("</p>") + rule;
}

void PdfGenerator::addSensorTable(const QVector<ReportSensorSummary> &summaries)
{
    // The temperature titles are translated with the others, so that an English
    // report does not mix a Cyrillic "Т" with a Latin "T".
    const QString head = QStringLiteral("</th><th align=left>");
    // Left to the layout, the name column can be given less than a word of a
    // name, which is then broken inside; it is made as wide as its widest word
    // (title included), up to the room the figures leave it.
    const QString nameTitle = QObject::tr("Датчик (Имя)");
    QStringList names;
    for (const ReportSensorSummary &s : summaries)
        names << s.sensorName;
    const qreal padding = 2 * 3 + 4;
    const qreal nameWidth = qMax(widestWord(names, false), widestWord({nameTitle}, true)) + padding;
    html += QStringLiteral("<table align=left cellpadding=\"3\" width=\"500\"><tr><th align=left width=\"%1\">")
                .arg(qCeil(qMin<qreal>(nameWidth, 200)))
            + nameTitle + head + QObject::tr("Т min, °C") + head + QObject::tr("Т max, °C") + head
            + QObject::tr("Т ср, °C") + QStringLiteral("</th><th align=left>H min, %</th><th align=left>H max, %</th><th align=left>")
            + QObject::tr("H ср, %") + QStringLiteral("</th></tr>");
    const QString cell = QStringLiteral("</td><td>");
    QString unread;
    for (const ReportSensorSummary &s : summaries) {
        const bool hum = humidityModel(s.sensorType);
        const QString dash = QStringLiteral("-");
        html += QStringLiteral("<tr><td>") + esc(s.sensorName) + cell + num(s.tempMin) + cell + num(s.tempMax) + cell
                + num(s.tempSum) + cell + (hum ? num(s.humMin) : dash) + cell + (hum ? num(s.humMax) : dash) + cell
                + (hum ? num(s.humSum) : dash) + QStringLiteral("</td></tr>");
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
    html += QStringLiteral("</table>") + unread + rule;
}

void PdfGenerator::addExcursions(const QVector<ReportLineRecord> &rows,
                                 const QMap<int, ReportCommentLabel> &commentLabels, bool temperature)
{
    html += QStringLiteral("<p><b align=\"left\">")
            + (temperature ? QObject::tr("Количество выходов температуры за пределы")
                           : QObject::tr("Количество выходов влажности за пределы"))
            + QStringLiteral(":</b> ") + QString::number(rows.size()) + QStringLiteral("</p>");
    if (rows.isEmpty())
        return;
    html += QStringLiteral("<table align=center border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"650\"><tr><th>")
            + QObject::tr("Датчик (Имя)") + QStringLiteral("</th><th>") + QObject::tr("Дата выхода") + QStringLiteral("</th><th>")
            + QObject::tr("Дата входа") + QStringLiteral("</th><th style=\"white-space:nowrap\">")
            + wordPerLine(QObject::tr("Продолжительность выхода")) + QStringLiteral("</th><th>")
            + (temperature ? QObject::tr("Средняя кинетическая температура") + QStringLiteral(", °C</th></tr>")
                           : QObject::tr("Средняя влажность") + QStringLiteral(", %</th></tr>"));
    const QString marked = temperature
                               ? QStringLiteral("<tr><td align=center style=\"text-decoration:underline; color:#0000ff\" >")
                               : QStringLiteral("<tr><td align=center style=\"text-decoration:underline; color:#0000ff\">");
    const QString plain = QStringLiteral("<tr><td align=center>");
    const QString cell = QStringLiteral("</td><td align=center>");
    for (const ReportLineRecord &r : rows) {
        const auto label = commentLabels.constFind(r.rowKey);
        const bool commented = label != commentLabels.constEnd() && !label->comment.isEmpty();
        html += (commented ? marked : plain) + esc(r.sensorName) + cell + esc(r.exit) + cell + esc(r.entry) + cell
                + esc(r.duration) + cell + num(r.statistic) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table><br>") + rule;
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
    html += QStringLiteral("<h2 align=center>") + QObject::tr("Корректирующие действия по выходам за пределы")
            + QStringLiteral("</h2>");
    // Comments are stored as the user wrote them, so they are printed unchanged.
    for (auto it = commentLabels.cbegin(); it != commentLabels.cend(); ++it) {
        if (it->comment.isEmpty())
            continue;
        html += QStringLiteral("<h3>") + esc(it->label) + QStringLiteral("</h3><p>") + esc(it->comment)
                + QStringLiteral("</p>");
    }
    html += rule;
}

void PdfGenerator::addChartImages(const QVector<QString> &images, bool temperature, bool humidity, bool pressure)
{
    QString pictures;
    for (int i = 0; i < images.size(); ++i) {
        if ((i == 0 && !temperature) || (i == 1 && !humidity) || (i == 2 && !pressure))
            continue;
        pictures += QStringLiteral("<img src=\"") + esc(images.at(i))
                    + QStringLiteral("\" width=\"580\" height=\"160\">");
    }
    if (pictures.isEmpty())
        return;
    html += QStringLiteral("<body align=\"center\">") + pictures + QStringLiteral("</body>") + rule;
}

void PdfGenerator::addAuditTrail(const QVector<QString> &dates, const QVector<QString> &users,
                                 const QVector<QString> &texts, const QVector<QString> &comments)
{
    html += QStringLiteral("<p><b align=\"left\">") + QObject::tr("Журнал изменений") + QStringLiteral("</b></p>");
    // Only as far as every column reaches.
    const int rows = qMin(qMin(dates.size(), users.size()), qMin(texts.size(), comments.size()));
    if (rows == 0)
        return;
    html += QStringLiteral("<table align=center border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"700\"><tr><th>")
            + QObject::tr("Дата") + QStringLiteral("</th><th>") + QObject::tr("Пользователь") + QStringLiteral("</th><th>") + QObject::tr("Лог")
            + QStringLiteral("</th><th>") + QObject::tr("Комментарий") + QStringLiteral("</th></tr>");
    const QString cell = QStringLiteral("</td><td align=center>");
    for (int i = 0; i < rows; ++i)
        html += QStringLiteral("<tr><td align=center>") + esc(dates.at(i)) + cell + esc(users.at(i)) + cell
                + esc(texts.at(i)) + cell + esc(comments.at(i)) + QStringLiteral("</td></tr>");
    html += QStringLiteral("</table><br>");
}

void PdfGenerator::addSignatures(const QString &responsiblePerson, const QString &reportAuthor)
{
    html += QStringLiteral("<br><p><b align=\"left\">") + QObject::tr("Лицо генерирующее отчёт") + QStringLiteral(": </b>")
            + esc(reportAuthor) + QStringLiteral(" _______________________</p><br><p><b align=\"left\">")
            + QObject::tr("Ответственное лицо") + QStringLiteral(": </b>") + esc(responsiblePerson) + signatureSpace;
}

void PdfGenerator::addSignature(const QString &responsiblePerson)
{
    html += QStringLiteral("<p><b align=\"left\">") + QObject::tr("Ответственное лицо") + QStringLiteral(": </b>")
            + esc(responsiblePerson) + signatureSpace;
}

bool PdfGenerator::print(QString *error)
{
    // The text stays Unicode: no code-page round trip that would lose characters.
    return printHtmlToPdf(html, fileName, error);
}

namespace {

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

bool printHtmlToPdf(const QString &html, const QString &fileName, QString *error)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
        // The markup's widths are screen pixels: laid out at the screen's 96 per inch
        // a 650-pixel table spans the printable width of the page.
        writer.setResolution(96);
        QTextDocument document;
        document.setDefaultFont(reportFont());
        document.setHtml(html);
        document.print(&writer);
    } // the writer finishes the document when it goes
    return writeWhole(fileName, pdf, error);
}
