/*
 * Writes the measurement table to an .xlsx workbook through XlsxBook, built in a partial file
 * beside the target and moved onto it only by save. The constructor clears leftovers, locks the
 * partial file and registers three cell formats. writeRow opens a sheet when none exists, and
 * again whenever the row counter reaches rowLimit, and marks each measured value that is outside
 * the limits beside it. save closes the book, copies an existing target's permission bits onto the
 * partial file, then replaces the target; the destructor removes the partial file unless save
 * succeeded.
 */
#include "reports/excelgenerator.h"

#include "reports/reportfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Translated when each title row is written, under context "QObject"; the order must match widths
// and the cells array in writeRow.
const char *const titles[] = {
    QT_TRANSLATE_NOOP("QObject", "Имя"),
    QT_TRANSLATE_NOOP("QObject", "Дата"),
    QT_TRANSLATE_NOOP("QObject", "Т, °C"),
    QT_TRANSLATE_NOOP("QObject", "Т (Нижний предел), °C"),
    QT_TRANSLATE_NOOP("QObject", "Т (Верхний предел), °C"),
    QT_TRANSLATE_NOOP("QObject", "H, %"),
    QT_TRANSLATE_NOOP("QObject", "H (Нижний предел), %"),
    QT_TRANSLATE_NOOP("QObject", "H (Верхний предел), %"),
    QT_TRANSLATE_NOOP("QObject", "P, кПа"),
    QT_TRANSLATE_NOOP("QObject", "P (Нижний предел), кПа"),
    QT_TRANSLATE_NOOP("QObject", "P (Верхний предел), кПа"),
};
constexpr double widths[] = {10, 16, 10, 16, 16, 10, 16, 16, 10, 16, 16};
// Must equal the length of titles, widths and writeRow's cells array, since all three are indexed
// up to it.
constexpr int columns = 11;

XlsxBook::CellStyle style(double size, bool bold, unsigned font, bool filled, unsigned fill)
{
    XlsxBook::CellStyle s;
    s.fontName = QStringLiteral("Times New Roman");
    s.fontSize = size;
    s.bold = bold;
    s.fontColor = font;
    s.filled = filled;
    s.fillColor = fill;
    return s;
}

// A number as the report writes it ("-12.345") in thousandths; false for any other form.
bool thousandths(const QString &text, qint64 &value)
{
    const QChar *c = text.constData();
    const int n = text.size();
    int i = 0;
    const bool negative = n > 0 && c[0] == QLatin1Char('-');
    if (negative)
        ++i;
    // At least one digit, a point, then exactly three digits: "-1.234" passes, while ".123" (too
    // short) and "12.34" (no point at n - 4) fail.
    if (n - i < 5 || c[n - 4] != QLatin1Char('.'))
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        if (i == n - 4)
            continue;
        // A character below '0' wraps round as ushort and so also fails the d > 9 test.
        const ushort d = c[i].unicode() - '0';
        // Stops before v * 10 could overflow qint64. For example, "-12.345" builds 12345 and
        // returns -12345.
        if (d > 9 || v > (qint64(1) << 58))
            return false;
        v = v * 10 + d;
    }
    value = negative ? -v : v;
    return true;
}

// Out of limits as written: the value is compared with its limits as the cells show them.
bool outOfLimits(const QString &value, const QString &low, const QString &high)
{
    if (value.isEmpty())
        return false;
    qint64 v, lo, hi;
    if (thousandths(value, v) && thousandths(low, lo) && thousandths(high, hi))
        return v > hi || v < lo;
    const double x = value.toDouble();
    return x > high.toDouble() || x < low.toDouble();
}

} // namespace

// rowLimit is at least 2 so that each sheet holds its title row and at least one data row.
ExcelGenerator::ExcelGenerator(const QString &path, int limit)
    : target(ReportFile::writtenPath(path))
    , partial(ReportFile::partialPath(target))
    , rowLimit(qMax(2, limit))
{
    // What saves ended in the middle left is cleared; this one's partial file
    // is locked for as long as it is being written.
    ReportFile::clearLeftovers(QFileInfo(target).absolutePath());
    // The lock lives until the object is destroyed; the destructor body deletes the book and
    // removes the partial file while the lock is still held.
    partialLock.reset(new ReportFile::WorkLock(partial, true));
    book = new XlsxBook(partial);
    // Format ids passed to writeText: a bold grey-filled title, plain cells, and bold red on
    // yellow for out-of-limit values.
    headerFormat = book->addFormat(style(11, true, 0x000000, true, 0xE5E5E5));
    normalFormat = book->addFormat(style(12, false, 0x000000, false, 0));
    alarmFormat = book->addFormat(style(12, true, 0xFF0000, true, 0xFFFF00));
}

ExcelGenerator::~ExcelGenerator()
{
    delete book;
    if (!saved)
        QFile::remove(partial);
}

// Each new sheet gets its own widths and title row; row restarts at 1 so data begins under the
// titles.
void ExcelGenerator::startSheet()
{
    book->addSheet();
    ++sheets;
    for (int c = 0; c < columns; ++c)
        book->setColumnWidth(c, widths[c]);
    book->setRowHeight(0, 30);
    row = 1;
    for (int c = 0; c < columns; ++c)
        book->writeText(0, c, QCoreApplication::translate("QObject", titles[c]), headerFormat);
}

void ExcelGenerator::writeHeader()
{
    startSheet();
}

void ExcelGenerator::writeRow(const QString &name, const QString &date, const QString &t, const QString &tLow,
                              const QString &tHigh, const QString &h, const QString &hLow, const QString &hHigh,
                              const QString &p, const QString &pLow, const QString &pHigh)
{
    // With rowLimit 3, the title goes to row 0 and data to rows 1 and 2; the third data row finds
    // row == 3 and starts sheet two.
    if (sheets == 0 || row >= rowLimit)
        startSheet();
    const int r = row++; // 0-based index of the row after the last one written
    const QString *cells[columns] = {&name, &date, &t, &tLow, &tHigh, &h, &hLow, &hHigh, &p, &pLow, &pHigh};
    for (int c = 0; c < columns; ++c) {
        int format = normalFormat;
        // The value columns 2, 5 and 8 each have their low limit at c + 1 and their high limit at
        // c + 2.
        if ((c == 2 || c == 5 || c == 8) && outOfLimits(*cells[c], *cells[c + 1], *cells[c + 2]))
            format = alarmFormat;
        book->writeText(r, c, *cells[c], format);
    }
}

bool ExcelGenerator::save(QString *error)
{
    if (sheets == 0)
        startSheet(); // a workbook needs a sheet
    QString why;
    const bool written = book->close(&why);
    if (!written) {
        // A failed close leaves no partial file behind, and the book's reason is passed on.
        QFile::remove(partial);
        if (error)
            *error = why;
        return false;
    }
    // A workbook saved over another keeps that file's permissions, as QSaveFile does for the PDFs.
    struct stat existing;
    // Only the permission bits (07777) are copied. When no target exists yet, the partial file
    // keeps the mode it was created with.
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0)
        ::chmod(QFile::encodeName(partial).constData(), existing.st_mode & 07777);
    // Setting saved stops the destructor from removing the partial path.
    saved = ReportFile::replace(partial, target, error);
    if (!saved)
        QFile::remove(partial);
    return saved;
}
