#pragma once

#include "reports/reportfile.h"
#include "reports/xlsxbook.h"

#include <QString>

#include <memory>

// The measurement table as an .xlsx workbook: a title row, then one row per
// measurement with each value's limits beside it and out-of-limit values marked.
// A sheet full to the format's last row continues on a new sheet under a new
// title row. The workbook is written beside the target and moved onto it only
// once complete; its working files go to the system's temporary folder.
class ExcelGenerator
{
public:
    // The format's last row; tests may lower it to see the continuation.
    static constexpr int sheetRowLimit = 1048576;

    explicit ExcelGenerator(const QString &path, int rowLimit = sheetRowLimit);
    ~ExcelGenerator();
    ExcelGenerator(const ExcelGenerator &) = delete;
    ExcelGenerator &operator=(const ExcelGenerator &) = delete;

    void writeHeader();
    void writeRow(const QString &name, const QString &date, const QString &t, const QString &tLow,
                  const QString &tHigh, const QString &h, const QString &hLow, const QString &hHigh,
                  const QString &p, const QString &pLow, const QString &pHigh);
    // Completes the file at the path; false with the reason when it could not.
    bool save(QString *error = nullptr);

    int sheetCount() const { return sheets; }

private:
    void startSheet();

    QString target; // the file written: a symbolic link chosen is followed
    QString partial;
    std::unique_ptr<ReportFile::WorkLock> partialLock;
    XlsxBook *book = nullptr;
    int headerFormat = -1;
    int normalFormat = -1;
    int alarmFormat = -1;
    int rowLimit;
    int row = 0; // last row written on the current sheet, counted from 1
    int sheets = 0;
    bool saved = false;
};
