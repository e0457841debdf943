#pragma once

#include <QString>

// Number texts of the map pop-ups and coordinates, with the results of Qt's
// own conversions, written and read without their overhead where the text is
// plain. Long tracks pass through here a few hundred thousand times.
namespace NumberText {

// QString::toDouble(text), 0 when the text is not a number.
double toDouble(const QString &text);
// Appends QString::number(v, 'f', 2) to out.
void appendTwoDecimals(QString &out, double v);
QString twoDecimals(double v);

} // namespace NumberText
