#pragma once

#include "reports/pdfpages.h"
#include "reports/reportstats.h"

#include <QMap>
#include <QString>
#include <QVector>

// Composes a report's HTML section by section and prints it as an A4 PDF.
// Every text from data or users is escaped before it goes into the markup.
class PdfGenerator
{
public:
    explicit PdfGenerator(const QString &fileName);

    void clear();
    void addHeader(const QString &title, const QString &organisation, const QString &address,
                   const QString &periodFrom, const QString &periodTo, const QString &created);
    void addSensorTable(const QVector<ReportSensorSummary> &summaries);
    void addTempExcursions(const QVector<ReportLineRecord> &rows, const QMap<int, ReportCommentLabel> &commentLabels);
    void addHumExcursions(const QVector<ReportLineRecord> &rows, const QMap<int, ReportCommentLabel> &commentLabels);
    void addCorrectiveActions(const QMap<int, ReportCommentLabel> &commentLabels);
    void addChartImages(const QVector<QString> &images, bool temperature, bool humidity, bool pressure);
    void addAuditTrail(const QVector<QString> &dates, const QVector<QString> &users, const QVector<QString> &texts,
                       const QVector<QString> &comments);
    void addSignatures(const QString &responsiblePerson, const QString &reportAuthor);
    void addSignature(const QString &responsiblePerson);

    // Writes the file whole or not at all; false with the reason when it could
    // not. progress hears how far the layout has come, in percent.
    bool print(QString *error = nullptr, const std::function<void(int)> &progress = {});

    // The whole text, as it reads without page breaks.
    QString htmlText() const { return pdfPartsHtml(parts); }
    const QString &outputFile() const { return fileName; }

private:
    void addExcursions(const QVector<ReportLineRecord> &rows, const QMap<int, ReportCommentLabel> &commentLabels,
                       bool temperature);

    void add(const QString &html);
    void addSigned(const QString &html);

    QString fileName;
    QVector<PdfPart> parts;
    QString unreadable; // a chart picture that cannot be printed
};

// Prints HTML into an A4 PDF the way the builder does, written whole or not at all.
bool printHtmlToPdf(const QString &html, const QString &fileName, QString *error = nullptr);
