#include "reports/xlsxbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

XlsxBook::XlsxBook(const QString &path)
{
    // The temporary row files sit beside the target, where there is room for it.
    tmpDir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpDir.data();
    book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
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
    lxw_format *f = workbook_add_format(book);
    const QByteArray font = style.fontName.toUtf8();
    format_set_font_name(f, font.constData());
    format_set_font_size(f, style.fontSize);
    format_set_font_color(f, style.fontColor);
    if (style.bold)
        format_set_bold(f);
    if (style.filled) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, style.fillColor);
    }
    format_set_align(f, LXW_ALIGN_CENTER);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(f, LXW_BORDER_THIN);
    format_set_text_wrap(f);
    formats.append(f);
    return formats.size() - 1;
}

bool XlsxBook::addSheet()
{
    if (!book)
        return false;
    sheet = workbook_add_worksheet(book, nullptr);
    return sheet != nullptr;
}

void XlsxBook::setColumnWidth(int column, double width)
{
    if (sheet)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

void XlsxBook::setRowHeight(int row, double height)
{
    if (sheet)
        worksheet_set_row(sheet, lxw_row_t(row), height, nullptr);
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
        e = worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), f);
    else
        e = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8(text), f);
    if (e != LXW_NO_ERROR && !failure)
        failure = int(e);
    return e == LXW_NO_ERROR;
}

bool XlsxBook::close(QString *error)
{
    if (!book) {
        if (error)
            *error = QStringLiteral("workbook not created");
        return false;
    }
    const lxw_error e = workbook_close(book);
    book = nullptr;
    sheet = nullptr;
    formats.clear();
    const int first = failure ? failure : int(e);
    if (first != LXW_NO_ERROR && error)
        *error = QString::fromUtf8(lxw_strerror(lxw_error(first)));
    return first == LXW_NO_ERROR;
}
