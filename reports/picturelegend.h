#pragma once

#include <QColor>
#include <QImage>
#include <QPair>
#include <QString>
#include <QVector>

// A chart picture names its lines in a text kept in the picture file (colour
// "#rrggbb" and name of each), and the reports print that legend beside the picture:
// on paper a reader cannot click a line, and a legend drawn into a picture of
// fixed size has room for a few sensors only.
using LegendLine = QPair<QColor, QString>;

QString pictureLegendText(const QVector<LegendLine> &lines);
// Writes the picture whole or not at all; an earlier file there stays when it could not,
// and error says why.
bool writePictureWithLegend(const QImage &picture, const QVector<LegendLine> &lines, const QString &file,
                            QString *error = nullptr);
// The lines kept in a picture file; none when it has no legend or cannot be read.
QVector<LegendLine> readPictureLegend(const QString &file);
