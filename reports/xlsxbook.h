#pragma once

#include "reports/xlsxcheck.h"

#include <QString>
#include <QVector>

#include <memory>

class QTemporaryDir;
namespace ReportFile {
class WorkLock;
}

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The few workbook operations the spreadsheet report needs, on libxlsxwriter in
// constant-memory mode: rows go to disk as they are written, so memory stays
// flat however long the sheet. Rows and columns count from 0 here.
class XlsxBook
{
public:
    struct CellStyle {
        QString fontName;
        double fontSize = 11;
        bool bold = false;
        unsigned fontColor = 0x000000;
        bool filled = false;
        unsigned fillColor = 0xFFFFFF;
    };

    // Writes to path when close() succeeds; nothing is written before.
    explicit XlsxBook(const QString &path);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool isOpen() const { return book != nullptr; }
    // Centred, thin-bordered, wrapped format; the handle is for writeText.
    int addFormat(const CellStyle &style);
    // Starts the next sheet; the writes below go into it.
    bool addSheet();
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double height);
    bool writeText(int row, int column, const QString &text, int format);
    // Finishes the file; false (with the reason) when it could not be written.
    bool close(QString *error = nullptr);

private:
    const char *utf8(const QString &text);
    // Keeps the system's reason for the first failed write of the row files.
    void noteWriteFailure(int cause);
    bool rowFilesWritten();
    // Why a workbook read back short was cut: the system's reason when a
    // folder cannot hold what the save needed in it at once.
    QString shortfallReason(qint64 written) const;
    // A reason that concerns the temporary folder, which names it.
    static QString workingReason(const QString &reason);

    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    QVector<lxw_worksheet *> sheets;
    QVector<XlsxCheck::SheetRows> sheetRows; // what each sheet's row file held
    QString target;
    QVector<lxw_format *> formats;
    std::unique_ptr<QTemporaryDir> rowFolder; // the library's temporary files, and nothing else
    std::unique_ptr<ReportFile::WorkLock> rowLock;
    QString folderError; // why the temporary folder could not be made
    QByteArray tmpDir;
    QByteArray cell; // the text being written, reused from cell to cell
    int failure = 0; // first error of a write, 0 when none
    int writeCause = 0; // errno of the first failed write to a temporary file, 0 when none
};
