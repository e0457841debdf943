#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// Reads report files back with programs independent of ours: pdftotext and
// pdfinfo for PDFs, Debian's python3 with openpyxl for workbooks.
namespace ReportReaders {

inline const char *python = "/usr/bin/python3";

inline bool run(const QString &program, const QStringList &args, QByteArray *out)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << p.readAllStandardError();
        return false;
    }
    *out = p.readAllStandardOutput();
    return true;
}

inline bool havePdfTools() { return QFile::exists("/usr/bin/pdftotext") && QFile::exists("/usr/bin/pdfinfo"); }

inline bool haveOpenpyxl()
{
    QByteArray out;
    return QFile::exists(python) && run(python, {"-c", "import openpyxl"}, &out);
}

// The text in the order it is drawn: a table cell's wrapped lines stay together, cell after cell.
inline QString pdfText(const QString &path)
{
    QByteArray out;
    return run("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"}, &out) ? QString::fromUtf8(out) : QString();
}

inline QString pdfInfo(const QString &path)
{
    QByteArray out;
    return run("pdfinfo", {path}, &out) ? QString::fromUtf8(out) : QString();
}

// Every sheet: name, cells by row with value, bold, font colour, fill colour,
// the widths of the first eleven columns and the height of row 1.
inline QJsonObject xlsxDump(const QString &path)
{
    static const char script[] = R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
def color(c):
    return c.rgb if c is not None and c.type == 'rgb' else None
out = {'sheets': []}
for ws in wb.worksheets:
    rows = []
    for row in ws.iter_rows():
        rows.append([{'v': c.value, 'bold': bool(c.font.b), 'font': color(c.font.color),
                      'fill': color(c.fill.fgColor) if c.fill.fill_type == 'solid' else None,
                      'border': c.border.left.style, 'size': c.font.sz, 'name': c.font.name} for c in row])
    out['sheets'].append({'name': ws.title, 'rows': rows,
        'widths': [ws.column_dimensions[get_column_letter(i)].width for i in range(1, 12)],
        'height1': ws.row_dimensions[1].height})
print(json.dumps(out))
)";
    QByteArray out;
    if (!run(python, {"-c", script, path}, &out))
        return {};
    return QJsonDocument::fromJson(out).object();
}

} // namespace ReportReaders
