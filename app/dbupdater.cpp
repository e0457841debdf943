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
    if (DbSchema::updateSchema(database->database(), &error))
        emit updateSuccessfull();
    else
        emit updateError(error);
}
