#include "app/dbupdater.h"

#include "app/dbschema.h"
#include "app/schemaupdate.h"
#include "app/userdatabase.h"

DbUpdater::DbUpdater(QObject *parent)
    : QObject(parent)
    , m_targetVersion(DbSchema::targetVersion)
{
}

void DbUpdater::check()
{
    UserDataBase *database = UserDataBase::instance();
    if (!database->getConnectFlag()) {
        emit updateError(database->getConnectError());
        return;
    }
    QString error;
    bool changed = false;
    // A file already up to date is no news: only an actual change is announced.
    if (!DbSchema::updateSchema(database->database(), &changed, &error))
        emit updateError(error);
    else if (changed)
        emit updateSuccessfull();
}
