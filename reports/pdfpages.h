#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// One piece of a report's HTML. A table is kept as its rows, so that the
// pages can break between them: a row is never cut across two pages, a table
// that goes on repeats its header row, and a part marked to keep with the table
// before it (a signature) never opens a page without rows of that table above it.
struct PdfPart {
    QString html;      // plain HTML; for a table the heading that goes with it
    QString tableTag;  // "<table ...>" for a table, empty otherwise
    QString headerRow; // "<tr>...</tr>"
    QStringList rows;  // "<tr>...</tr>" each
    QString tail;      // what follows "</table>"
    bool keepWithTable = false;
    bool keepTogether = false; // on one page, when it fits on one (a picture and its legend)

    bool isTable() const { return !tableTag.isEmpty(); }
};

// The paragraphs ("<p>") of the part at index i, when it is kept with its table
// or together, carry the block state keptPartState + i, so that the laid-out
// document shows where it begins and ends.
constexpr int keptPartState = 0x4b5700;

// The parts as one HTML text, as they read without page breaks.
QString pdfPartsHtml(const QVector<PdfPart> &parts);

// Lays the parts out on A4 pages, with breaks where a row, a table's head or
// a kept part would be split from what it belongs to, and writes the file whole
// or not at all; false with the reason when it could not. progress, when
// given, hears the share of the parts laid out so far, in percent.
bool printPdfParts(const QVector<PdfPart> &parts, const QString &fileName, QString *error = nullptr,
                   const std::function<void(int)> &progress = {});

// The width the text takes between the margins, in the markup's pixels.
int pdfTextWidth();
// The reports' text font.
QFont pdfReportFont();
