/*
 * Checks a finished workbook by reading it back as a ZIP package. readDirectory finds the central
 * directory through the end record. isWhole then inflates every listed part with readPart, which
 * checks each part's size and CRC-32. Sheet parts stream through a RowRegion, which measures only
 * the bytes between the sheetData tags so they can be compared with the SheetRows that markOf took
 * from each row file. Other parts are kept and parsed as XML when they end in .xml or .rels.
 */
#include "reports/xlsxcheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <unistd.h>

namespace XlsxCheck {

namespace {

// Little-endian reads, as ZIP stores its fields; the uchar cast stops a byte such as 0xFF from
// sign-extending before the shift.
quint32 u16(const char *p) { return quint32(uchar(p[0])) | quint32(uchar(p[1])) << 8; }
quint32 u32(const char *p) { return u16(p) | u16(p + 2) << 16; }

// One central directory entry: compression method, CRC-32, packed and unpacked sizes, and the
// offset of the part's local header.
struct Entry {
    QString name;
    quint32 method = 0, crc = 0, packed = 0, size = 0, header = 0;
};

// Sets the reason only when the caller asked for one; returning false lets callers fail and return
// in one statement.
bool fail(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// The central directory, from the end record.
bool readDirectory(QFile &file, QVector<Entry> *entries, QString *why)
{
    const qint64 length = file.size();
    // The end record is 22 bytes plus a comment of at most 65535, so the last 65557 bytes of a
    // larger file must contain it; a smaller file is read whole.
    const qint64 tail = qMin<qint64>(length, 22 + 65535);
    if (!file.seek(length - tail))
        return fail(why, file.errorString());
    const QByteArray end = file.read(tail);
    // lastIndexOf takes the signature nearest the end, so the same bytes appearing earlier do not
    // win.
    const int at = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < 0 || end.size() - at < 22)
        return fail(why, QStringLiteral("no end of the package"));
    const char *e = end.constData() + at;
    const quint32 count = u16(e + 10), dirSize = u32(e + 12), dirAt = u32(e + 16);
    // The directory must end no later than where the end record starts; e.g. with length 1000 and
    // the record at 978, dirAt 900 with dirSize 100 reaches 1000 and is refused.
    if (qint64(dirAt) + dirSize > length - tail + at || !file.seek(dirAt))
        return fail(why, QStringLiteral("package directory out of the file"));
    const QByteArray dir = file.read(dirSize);
    int p = 0;
    for (quint32 i = 0; i < count; ++i) {
        // Each entry is a 46-byte fixed header followed by name, extra field and comment, whose
        // lengths sit at offsets 28, 30 and 32; the signature check catches a walk that drifted
        // out of step.
        if (dir.size() - p < 46 || u32(dir.constData() + p) != 0x02014b50)
            return fail(why, QStringLiteral("package directory cut short"));
        const char *d = dir.constData() + p;
        Entry entry;
        entry.method = u16(d + 10);
        entry.crc = u32(d + 16);
        entry.packed = u32(d + 20);
        entry.size = u32(d + 24);
        entry.header = u32(d + 42);
        const int nameLength = int(u16(d + 28));
        const int skip = 46 + nameLength + int(u16(d + 30)) + int(u16(d + 32));
        if (dir.size() - p < skip)
            return fail(why, QStringLiteral("package directory cut short"));
        entry.name = QString::fromUtf8(d + 46, nameLength);
        entries->append(entry);
        p += skip;
    }
    return true;
}

// The rows between <sheetData> and </sheetData>, measured as they pass.
class RowRegion
{
public:
    // Chunks arrive split anywhere, so buffer holds what cannot yet be decided: everything before
    // the opening tag, then only the bytes that might start a split closing tag.
    void feed(const char *data, int n)
    {
        if (state == After) {
            keepTail(data, n);
            return;
        }
        buffer.append(data, n);
        if (state == Seek) {
            const int open = buffer.indexOf("<sheetData>");
            const int empty = buffer.indexOf("<sheetData/>");
            // A self-closing sheetData means no rows: size and CRC keep their empty values and
            // only the tail is kept.
            if (empty >= 0 && (open < 0 || empty < open)) {
                state = After;
                const QByteArray rest = buffer.mid(empty);
                buffer.clear();
                keepTail(rest.constData(), rest.size());
                return;
            }
            if (open < 0) {
                // Only the start of the sheet comes before its rows.
                if (buffer.size() > (1 << 20))
                    state = Lost;
                return;
            }
            // 11 is the length of the opening tag, so counting starts right after it.
            buffer.remove(0, open + 11);
            state = Rows;
        }
        if (state != Rows)
            return;
        static const QByteArray close("</sheetData>");
        const int end = buffer.indexOf(close);
        // Without the closing tag, all but its last 11 bytes are counted; e.g. 100 buffered bytes
        // count 89 and keep 11 for the next feed.
        const int counted = end >= 0 ? end : qMax(0, buffer.size() - (close.size() - 1));
        crc = quint32(::crc32(crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(counted)));
        size += counted;
        if (end >= 0) {
            state = After;
            const QByteArray rest = buffer.mid(end);
            buffer.clear();
            keepTail(rest.constData(), rest.size());
        } else {
            buffer.remove(0, counted);
        }
    }

    bool matches(const SheetRows &rows) const
    {
        // Also requires the part to end with the closing worksheet tag, so a sheet cut after its
        // rows still fails.
        return state == After && size == rows.size && crc == rows.crc && tail.trimmed().endsWith("</worksheet>");
    }

private:
    void keepTail(const char *data, int n)
    {
        tail.append(data, n);
        if (tail.size() > 64)
            tail.remove(0, tail.size() - 64);
    }

    // Seek until the opening tag, Rows while counting, After once closed, Lost when the tag never
    // came.
    enum { Seek, Rows, After, Lost } state = Seek;
    QByteArray buffer;
    QByteArray tail;
    qint64 size = 0;
    quint32 crc = quint32(::crc32(0, nullptr, 0));
};

// Inflates one part, checking its size and CRC; sheet parts go through rows, the others are kept.
bool readPart(QFile &file, const Entry &entry, RowRegion *rows, QByteArray *kept, QString *why)
{
    if (!file.seek(entry.header))
        return fail(why, file.errorString());
    const QByteArray local = file.read(30);
    if (local.size() < 30 || u32(local.constData()) != 0x04034b50)
        return fail(why, entry.name + QStringLiteral(": no part header"));
    // Data starts after the local header's own name and extra fields, whose lengths may differ
    // from the directory's.
    if (!file.seek(qint64(entry.header) + 30 + u16(local.constData() + 26) + u16(local.constData() + 28)))
        return fail(why, file.errorString());
    if (entry.method != 0 && entry.method != Z_DEFLATED)
        return fail(why, entry.name + QStringLiteral(": unknown packing"));

    z_stream z = {};
    // Negative window bits make zlib read raw deflate data, as ZIP stores it.
    if (entry.method == Z_DEFLATED && inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return fail(why, QStringLiteral("inflate"));
    QByteArray in, out(256 * 1024, Qt::Uninitialized);
    quint32 crc = quint32(::crc32(0, nullptr, 0));
    qint64 size = 0, left = entry.packed;
    // An empty stored part is complete at once; a deflated one must still reach its stream end.
    bool ended = entry.method == 0 && left == 0;
    // CRC and size cover every output byte; non-sheet parts are kept only up to 16 MiB for the XML
    // parse.
    const auto take = [&](const char *data, int n) {
        crc = quint32(::crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(n)));
        size += n;
        if (rows)
            rows->feed(data, n);
        else if (kept->size() < (16 << 20))
            kept->append(data, n);
    };
    bool ok = true;
    while (ok && !ended && left > 0) {
        in = file.read(qMin<qint64>(left, 256 * 1024));
        // An empty read before packed bytes run out means the file is shorter than its directory
        // says.
        if (in.isEmpty()) {
            ok = false;
            break;
        }
        left -= in.size();
        if (entry.method == 0) {
            take(in.constData(), in.size());
            continue;
        }
        z.next_in = reinterpret_cast<Bytef *>(in.data());
        z.avail_in = uInt(in.size());
        while (z.avail_in > 0 && !ended) {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END) {
                ok = false;
                break;
            }
            take(out.constData(), out.size() - int(z.avail_out));
            ended = r == Z_STREAM_END;
        }
    }
    if (entry.method == Z_DEFLATED)
        inflateEnd(&z);
    if (!ok || (entry.method == Z_DEFLATED && !ended) || size != entry.size || crc != entry.crc)
        return fail(why, entry.name + QStringLiteral(": part damaged"));
    return true;
}

} // namespace

// pread reads at explicit offsets, so the stream's position is untouched; bytes still in the FILE
// buffer are not seen, hence the flush. mark is set only on success.
bool markOf(FILE *rows, SheetRows *mark)
{
    const int fd = fileno(rows);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    SheetRows m;
    m.crc = quint32(::crc32(0, nullptr, 0));
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(buffer.size()), off_t(m.size));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        m.crc = quint32(::crc32(m.crc, reinterpret_cast<const Bytef *>(buffer.constData()), uInt(n)));
        m.size += n;
    }
    *mark = m;
    return true;
}

bool isWhole(const QString &path, const QVector<SheetRows> &sheets, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(why, file.errorString());
    QVector<Entry> entries;
    if (!readDirectory(file, &entries, why))
        return false;
    // Sheet parts count from 1, so sheetN.xml is checked against sheets[N-1].
    static const QRegularExpression sheetPart(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    QVector<bool> seen(sheets.size(), false);
    bool types = false, book = false;
    for (const Entry &entry : qAsConst(entries)) {
        const QRegularExpressionMatch m = sheetPart.match(entry.name);
        if (m.hasMatch()) {
            const int index = m.captured(1).toInt() - 1;
            if (index < 0 || index >= sheets.size())
                return fail(why, entry.name + QStringLiteral(": a sheet not written"));
            RowRegion rows;
            if (!readPart(file, entry, &rows, nullptr, why))
                return false;
            if (!rows.matches(sheets.at(index)))
                return fail(why, entry.name + QStringLiteral(": rows missing"));
            seen[index] = true;
            continue;
        }
        QByteArray text;
        if (!readPart(file, entry, nullptr, &text, why))
            return false;
        if (entry.name.endsWith(QLatin1String(".xml")) || entry.name.endsWith(QLatin1String(".rels"))) {
            QXmlStreamReader xml(text);
            while (!xml.atEnd())
                xml.readNext();
            if (xml.hasError())
                return fail(why, entry.name + QStringLiteral(": ") + xml.errorString());
        }
        types = types || entry.name == QLatin1String("[Content_Types].xml");
        book = book || entry.name == QLatin1String("xl/workbook.xml");
    }
    // Content types and workbook parts must exist, and every written sheet must have appeared.
    if (!types || !book || seen.contains(false))
        return fail(why, QStringLiteral("parts of the workbook missing"));
    return true;
}

} // namespace XlsxCheck
