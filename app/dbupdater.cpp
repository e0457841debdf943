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
    QString error;
    if (DbSchema::updateSchema(UserDataBase::instance()->database(), &error))
        emit updateSuccessfull();
    else
        emit updateError(error);
}
