#pragma once

#include <QString>
#include <QVector>

#include <cstdio>

// Reads a finished workbook back before it is called saved. The library
// copies each sheet's row file into the package without checking those
// writes, so a full disk can give a well-formed workbook that lacks rows.
namespace XlsxCheck {

// What a sheet's row file held: its size and CRC-32.
struct SheetRows {
    qint64 size = 0;
    quint32 crc = 0;
};

// Reads the row file (flushed) from its start, leaving its position alone.
bool markOf(FILE *rows, SheetRows *mark);

// Every part of the package inflates to its recorded size and CRC, the small
// parts are well-formed XML, and sheet i holds exactly the rows of sheets[i].
// false with what is wrong otherwise.
bool isWhole(const QString &path, const QVector<SheetRows> &sheets, QString *why = nullptr);

} // namespace XlsxCheck
