#include "devices/listmodel.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcListModel, "corvane.listmodel")

ListModel *ListModel::instance()
{
    static ListModel object;
    return &object;
}

ListModel::ListModel(QObject *parent)
    : QObject(parent)
{
}

void ListModel::updateModel(QSqlDatabase db, int idUser)
{
    Q_UNUSED(db)
    qCInfo(lcListModel) << "the sensor list is not available in this build; user" << idUser;
}
