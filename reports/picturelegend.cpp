#include "reports/picturelegend.h"

#include "platform/wholefile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString legendKey = QStringLiteral("Legend");
} // namespace

QString pictureLegendText(const QVector<LegendLine> &lines)
{
    // JSON on one line: the picture readers make every run of blanks in a text one blank.
    QJsonArray text;
    for (const LegendLine &line : lines)
        text.append(QJsonArray{line.first.name(), line.second.simplified()});
    return QString::fromUtf8(QJsonDocument(text).toJson(QJsonDocument::Compact));
}

bool writePictureWithLegend(const QImage &picture, const QVector<LegendLine> &lines, const QString &file,
                            QString *error)
{
    QImage image = picture;
    image.setText(legendKey, pictureLegendText(lines));
    // Encoded first, then written whole: on a full disk the picture written
    // before stays as it was, rather than giving way to a cut one.
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "PNG");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return Platform::writeWholeFile(file, png, error);
}

QVector<LegendLine> readPictureLegend(const QString &file)
{
    QVector<LegendLine> lines;
    QImageReader reader(file);
    const QJsonArray text = QJsonDocument::fromJson(reader.text(legendKey).toUtf8()).array();
    for (const QJsonValue &entry : text) {
        const QJsonArray line = entry.toArray();
        const QColor color(line.at(0).toString());
        if (color.isValid() && !line.at(1).toString().isEmpty())
            lines.append({color, line.at(1).toString()});
    }
    return lines;
}
