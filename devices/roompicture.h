#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace RoomPicture {

// A room id from QML, truncated toward zero; false when it is not a number
// in the unsigned 32-bit range.
bool roomId(double id, quint32 *out);

// The local file of a path from QML: a "file:" URL or a plain path.
QString localPath(const QString &pathOrUrl);

// The picture at pathOrUrl re-encoded for storage: PNG when the path ends in
// "png" (any case), JPEG otherwise. Empty when the file is not a readable image.
QByteArray encode(const QString &pathOrUrl);

} // namespace RoomPicture
