#include "reports/xlsxbook.h"

#include "platform/platform.h"
#include "reports/lazylibrary.h"
#include "reports/reportfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcReport)

namespace {

#define CORVANE_XLSX_FUNCTIONS(F) \
    F(workbook_new_opt) F(workbook_add_format) F(workbook_add_worksheet) F(workbook_close) \
    F(format_set_font_name) F(format_set_font_size) F(format_set_font_color) F(format_set_bold) \
    F(format_set_pattern) F(format_set_bg_color) F(format_set_align) F(format_set_border) \
    F(format_set_text_wrap) F(worksheet_set_column) F(worksheet_set_row) \
    F(worksheet_write_blank) F(worksheet_write_string) F(lxw_worksheet_write_single_row) F(lxw_strerror)

// libxlsxwriter, with the compression and crypto libraries behind it, loads
// with the first workbook.
CORVANE_LAZY_LIBRARY(XlsxApi, "xlsxwriter", 4, CORVANE_XLSX_FUNCTIONS)

const XlsxApi &xlsx()
{
    static const XlsxApi api;
    return api;
}

// What only a failed write leaves in errno: the library does not check its
// writes to temporary files, so a full disk would otherwise give a short sheet.
bool writeFailed(int cause)
{
    return cause == ENOSPC || cause == EFBIG || cause == EDQUOT || cause == EIO;
}

} // namespace

XlsxBook::XlsxBook(const QString &path)
    : target(path)
{
    // The row files take many times the workbook's size: they go to the
    // system's temporary folder, not beside the workbook, in a folder of their
    // own: on some failures the library deletes them but keeps them open, and
    // close() finds them there. The folder is locked while it is in use, so
    // that a later save can tell one left by a program that was ended.
    rowFolder.reset(new QTemporaryDir(QDir::tempPath() + QLatin1Char('/') + QLatin1String(ReportFile::workFolderPrefix)
                                      + QStringLiteral("XXXXXX")));
    if (!rowFolder->isValid()) {
        folderError = workingReason(rowFolder->errorString());
        return;
    }
    rowLock.reset(new ReportFile::WorkLock(rowFolder->path()));
    tmpDir = QFile::encodeName(rowFolder->path());
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpDir.data();
    if (xlsx().loaded)
        book = xlsx().workbook_new_opt(QFile::encodeName(path).constData(), &options);
}

XlsxBook::~XlsxBook()
{
    if (book)
        close();
}

int XlsxBook::addFormat(const CellStyle &style)
{
    if (!book)
        return -1;
    lxw_format *f = xlsx().workbook_add_format(book);
    const QByteArray font = style.fontName.toUtf8();
    xlsx().format_set_font_name(f, font.constData());
    xlsx().format_set_font_size(f, style.fontSize);
    xlsx().format_set_font_color(f, style.fontColor);
    if (style.bold)
        xlsx().format_set_bold(f);
    if (style.filled) {
        xlsx().format_set_pattern(f, LXW_PATTERN_SOLID);
        xlsx().format_set_bg_color(f, style.fillColor);
    }
    xlsx().format_set_align(f, LXW_ALIGN_CENTER);
    xlsx().format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    xlsx().format_set_border(f, LXW_BORDER_THIN);
    xlsx().format_set_text_wrap(f);
    formats.append(f);
    return formats.size() - 1;
}

bool XlsxBook::addSheet()
{
    if (!book)
        return false;
    errno = 0;
    sheet = xlsx().workbook_add_worksheet(book, nullptr);
    if (!sheet) {
        // The sheet's row file could not be made in the temporary folder.
        noteWriteFailure(errno ? errno : EIO);
        return false;
    }
    sheets.append(sheet);
    return true;
}

void XlsxBook::noteWriteFailure(int cause)
{
    if (!writeCause)
        writeCause = cause;
}

// Writes out each sheet's last row and flushes its row file; false when any
// write to a row file failed.
bool XlsxBook::rowFilesWritten()
{
    sheetRows.clear();
    for (lxw_worksheet *s : qAsConst(sheets)) {
        XlsxCheck::SheetRows mark;
        if (s->optimize_tmpfile) {
            errno = 0;
            xlsx().lxw_worksheet_write_single_row(s);
            if (std::fflush(s->optimize_tmpfile) != 0 || std::ferror(s->optimize_tmpfile))
                noteWriteFailure(errno ? errno : EIO);
            else if (!XlsxCheck::markOf(s->optimize_tmpfile, &mark))
                noteWriteFailure(errno ? errno : EIO);
        }
        sheetRows.append(mark);
    }
    return !writeCause;
}

namespace {

// Whether a file of `bytes` could be made as `probe` now: 0, or the system's reason.
int roomFor(const QString &probe, qint64 bytes)
{
    const QByteArray name = QFile::encodeName(probe);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const int cause = fd < 0 ? errno : ::posix_fallocate(fd, 0, off_t(bytes));
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name.constData());
    }
    return cause;
}

} // namespace

QString XlsxBook::workingReason(const QString &reason)
{
    return QCoreApplication::translate("XlsxBook", "%1 (временная папка %2)")
        .arg(reason, QDir::toNativeSeparators(QDir::tempPath()));
}

QString XlsxBook::shortfallReason(qint64 written) const
{
    // At their fullest the folders held the package beside the workbook, and
    // the row files and a sheet's copy of its rows in the temporary folder: a
    // folder that cannot take as much now could not then.
    qint64 rows = 0, largest = 0;
    for (const XlsxCheck::SheetRows &s : sheetRows) {
        rows += s.size;
        largest = qMax(largest, s.size);
    }
    if (const int cause = roomFor(ReportFile::partialPath(target), written + 65536))
        return QString::fromLocal8Bit(std::strerror(cause));
    if (const int cause = roomFor(QDir::tempPath() + QLatin1Char('/') + QLatin1String(ReportFile::workFolderPrefix)
                                      + QStringLiteral("room"),
                                  rows + largest + 65536))
        return workingReason(QString::fromLocal8Bit(std::strerror(cause)));
    return QCoreApplication::translate("XlsxBook", "книга записана не полностью");
}

void XlsxBook::setColumnWidth(int column, double width)
{
    if (sheet)
        xlsx().worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

void XlsxBook::setRowHeight(int row, double height)
{
    if (sheet)
        xlsx().worksheet_set_row(sheet, lxw_row_t(row), height, nullptr);
}

const char *XlsxBook::utf8(const QString &text)
{
    // Numbers and dates are plain ASCII: copied without a new buffer for every cell.
    const int n = text.size();
    cell.resize(n);
    const QChar *c = text.constData();
    char *out = cell.data();
    for (int i = 0; i < n; ++i) {
        const ushort u = c[i].unicode();
        if (u >= 0x80) {
            cell = text.toUtf8();
            return cell.constData();
        }
        out[i] = char(u);
    }
    return cell.constData();
}

bool XlsxBook::writeText(int row, int column, const QString &text, int format)
{
    if (!sheet)
        return false;
    lxw_format *f = format >= 0 && format < formats.size() ? formats.at(format) : nullptr;
    lxw_error e;
    // An empty text would be skipped by write_string; a blank cell keeps its border.
    if (text.isEmpty())
        e = xlsx().worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), f);
    else
        e = xlsx().worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8(text), f);
    if (e != LXW_NO_ERROR && !failure)
        failure = int(e);
    // A row reaches the row file when the next one starts; the library ignores
    // whether that write succeeded.
    if (!writeCause && sheet->optimize_tmpfile && std::ferror(sheet->optimize_tmpfile))
        noteWriteFailure(errno ? errno : EIO);
    return e == LXW_NO_ERROR && !writeCause;
}

bool XlsxBook::close(QString *error)
{
    if (!book) {
        if (error)
            *error = !folderError.isEmpty() ? folderError
                     : xlsx().loaded      ? QStringLiteral("workbook not created")
                                          : xlsx().error;
        return false;
    }
    rowFilesWritten();
    errno = 0;
    const lxw_error e = xlsx().workbook_close(book);
    // A file that could not be written (a full disk) is named by the system's
    // reason; the library's own text says only that a zip operation failed.
    // A failed write of the temporary files it packs is not reported by it at
    // all: only errno tells of it.
    const int cause = errno;
    if (e == LXW_NO_ERROR && writeFailed(cause))
        noteWriteFailure(cause);
    book = nullptr;
    sheet = nullptr;
    sheets.clear();
    formats.clear();
    // The library has let go of the book; what it still holds open is lost to it.
    Platform::closeDeletedFilesBelow(rowFolder->path());
    rowFolder.reset();
    rowLock.reset();
    // The files whose writes the library leaves unchecked are all in the working folder.
    if (writeCause) {
        if (error)
            *error = workingReason(QString::fromLocal8Bit(std::strerror(writeCause)));
        return false;
    }
    const int first = failure ? failure : int(e);
    if (first != LXW_NO_ERROR) {
        if (error)
            *error = !failure && cause != 0 ? QString::fromLocal8Bit(std::strerror(cause))
                                            : QString::fromUtf8(xlsx().lxw_strerror(lxw_error(first)));
        return false;
    }
    // The library reports no failed write of a sheet's copy of its rows: the
    // workbook is read back, and only one found whole counts as written.
    QString damage;
    if (!XlsxCheck::isWhole(target, sheetRows, &damage)) {
        qCWarning(lcReport) << "workbook read back short:" << target << damage;
        const qint64 written = QFileInfo(target).size();
        QFile::remove(target);
        if (error)
            *error = shortfallReason(written);
        return false;
    }
    return true;
}
