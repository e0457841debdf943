#include "platform/wholefile.h"

#include <QSaveFile>

namespace Platform {

// A write cut short by a full disk sets no error, and QSaveFile::commit() keeps
// none from the flush it makes, so a file could be "saved" short or fail as
// "Unknown error". Every byte is written and flushed here, and the reason the
// system gives is kept.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += qMax<qint64>(0, n);
    }
    ok = ok && file.flush();
    if (ok && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace Platform
