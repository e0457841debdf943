#include "reports/pdfgenerator.h"

#include <QObject>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

const QString rule = QStringLiteral("<hr align=\"center\" width=\"520\" size=\"1\"/>");
const QString signatureSpace = QStringLiteral(" _______________________</p>");

QString esc(const QString &text) { return text.toHtmlEscaped(); }
QString num(double value) { return QString::number(value, 'f', 2); }
bool humidityModel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }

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
    html += QStringLiteral("<table align=left cellpadding=\"3\" width=\"500\"><tr><th align=left>")
            + QObject::tr("Датчик (Имя)")
            + QStringLiteral("</th><th align=left>Т min, °C</th><th align=left>Т max, °C</th><th align=left>")
            + QObject::tr("Т ср, °C") + QStringLiteral("</th><th align=left>H min, %</th><th align=left>H max, %</th><th align=left>")
            + QObject::tr("H ср, %") + QStringLiteral("</th></tr>");
    const QString cell = QStringLiteral("</td><td>");
    for (const ReportSensorSummary &s : summaries) {
        const bool hum = humidityModel(s.sensorType);
        const QString dash = QStringLiteral("-");
        html += QStringLiteral("<tr><td>") + esc(s.sensorName) + cell + num(s.tempMin) + cell + num(s.tempMax) + cell
                + num(s.tempSum) + cell + (hum ? num(s.humMin) : dash) + cell + (hum ? num(s.humMax) : dash) + cell
                + (hum ? num(s.humSum) : dash) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>") + rule;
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
            + QObject::tr("Дата входа") + QStringLiteral("</th><th>") + QObject::tr("Продолжительность выхода")
            + QStringLiteral("</th><th>")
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

bool printHtmlToPdf(const QString &html, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
        // The markup's widths are screen pixels: laid out at the screen's 96 per inch
        // a 650-pixel table spans the printable width of the page.
        writer.setResolution(96);
        QTextDocument document;
        // A desktop's usual 9-point text, whatever the platform's default.
        QFont font = document.defaultFont();
        font.setPointSize(9);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.print(&writer);
    } // the writer finishes the file when it goes
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
