#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Folders of the isolated test environment (see tests/run-isolated.sh).
namespace TestEnv {

QString documentsDir();
QString publicDocumentsDir();
QString velmoraDir();
QString userIniPath();
QString publicIniPath();
QString databasePath();

// Collects warnings (and worse) while it lives, e.g. QML errors on loading.
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    QStringList warnings() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler previous;
};

} // namespace TestEnv
