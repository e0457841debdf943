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

// Reads a PNG file with Python's zlib alone: every chunk whole with its CRC,
// the image data inflating to exactly the rows its header names, an end chunk.
// "" when whole, otherwise what is wrong.
inline QString pngDamage(const QString &path)
{
    static const char script[] = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
if data[:8] != b'\x89PNG\r\n\x1a\n':
    sys.exit('no PNG signature')
at, idat, ihdr, end = 8, b'', None, False
while at + 8 <= len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + n]
    if len(body) < n or len(data) < at + 12 + n:
        sys.exit('chunk %s cut short' % kind)
    if zlib.crc32(kind + body) != struct.unpack('>I', data[at + 8 + n:at + 12 + n])[0]:
        sys.exit('bad CRC of %s' % kind)
    if kind == b'IHDR':
        ihdr = struct.unpack('>IIBBBBB', body)
    elif kind == b'IDAT':
        idat += body
    elif kind == b'IEND':
        end = True
        break
    at += 12 + n
if ihdr is None or not end:
    sys.exit('no header or no end')
width, height, depth, colour = ihdr[0], ihdr[1], ihdr[2], ihdr[3]
channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
d = zlib.decompressobj()
rows = d.decompress(idat)
if not d.eof or len(rows) != height * (1 + (width * channels * depth + 7) // 8):
    sys.exit('image data truncated')
)";
    QProcess p;
    p.start(python, {"-c", script, path});
    if (!p.waitForFinished(60000))
        return QStringLiteral("the reader did not finish");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError()).trimmed();
}

} // namespace ReportReaders
