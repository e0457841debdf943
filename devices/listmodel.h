#pragma once

#include <QMap>
#include <QObject>
#include <QSqlDatabase>

// The store side's sensor list with the checked state of each sensor.
class ListModel : public QObject
{
    Q_OBJECT

public:
    static ListModel *instance();

    // Reloads the list for a user; runs on the database worker thread.
    void updateModel(QSqlDatabase db, int idUser);

private:
    explicit ListModel(QObject *parent = nullptr);

    bool fFirstLine = true;
    bool fSecondLine = true;
};
