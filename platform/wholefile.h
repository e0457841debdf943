#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// Writes bytes as the file at path, whole or not at all: an earlier file there
// is replaced only once every byte is on disk, and stays as it was otherwise.
// A symbolic link is written through, as QSaveFile does. False with the
// system's reason when it could not be written.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace Platform
