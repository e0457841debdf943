/*
 * Holds one process-wide sensor list, shared by the database worker and the GUI thread under a
 * single mutex. updateModel() copies the filter flags under the lock, builds new rows outside it
 * with sensorList_Read(), then swaps them in and merges the check marks. Each getter copies its
 * data under the lock. The check marks map sensor ids, as decimal text, to QVariant bools. The
 * slots flip them, test them, prune them, and turn them into id vectors or name lists.
 */
#include "devices/listmodel.h"

#include <QMutexLocker>
#include <QSet>

ListModel *ListModel::instance()
{
    // The function-local static is built once, on the first call, and C++ makes that construction
    // thread-safe.
    static ListModel object;
    return &object;
}

ListModel::ListModel(QObject *parent)
    : QObject(parent)
{
}

template<typename T>
QVector<T> ListModel::column(QVector<T> SensorListRows::*member) const
{
    QMutexLocker lock(&mutex);
    return list.*member;
}

QVector<int> ListModel::vSensId() const { return column(&SensorListRows::id); }
QVector<double> ListModel::vSensTime() const { return column(&SensorListRows::time); }
QVector<double> ListModel::vSensTemp() const { return column(&SensorListRows::temp); }
QVector<double> ListModel::vSensHum() const { return column(&SensorListRows::hum); }
QVector<double> ListModel::vSensPres() const { return column(&SensorListRows::pres); }
QVector<QString> ListModel::vSensUid() const { return column(&SensorListRows::uid); }
QVector<int> ListModel::vSensType() const { return column(&SensorListRows::type); }
QVector<QString> ListModel::vSensName() const { return column(&SensorListRows::name); }
QVector<double> ListModel::vSensBat() const { return column(&SensorListRows::bat); }
QVector<double> ListModel::vSensTempH() const { return column(&SensorListRows::tempHigh); }
QVector<double> ListModel::vSensTempL() const { return column(&SensorListRows::tempLow); }
QVector<double> ListModel::vSensHumH() const { return column(&SensorListRows::humHigh); }
QVector<double> ListModel::vSensHumL() const { return column(&SensorListRows::humLow); }
QVector<double> ListModel::vSensPresH() const { return column(&SensorListRows::presHigh); }
QVector<double> ListModel::vSensPresL() const { return column(&SensorListRows::presLow); }
QVector<bool> ListModel::vSensApplySettings() const { return column(&SensorListRows::applySettings); }
QVector<int> ListModel::vSensMeasInt() const { return column(&SensorListRows::measInt); }
QVector<int> ListModel::vSensTxInt() const { return column(&SensorListRows::txInt); }
QVector<int> ListModel::vSensTxSnr() const { return column(&SensorListRows::snr); }

SensorListRows ListModel::rows() const
{
    QMutexLocker lock(&mutex);
    return list;
}

QVariantMap ListModel::getMapChecked() const
{
    QMutexLocker lock(&mutex);
    return mapChecked;
}

void ListModel::setZrx1Type(bool on)
{
    QMutexLocker lock(&mutex);
    zrx1Type = on;
}

void ListModel::setZrx2Type(bool on)
{
    QMutexLocker lock(&mutex);
    zrx2Type = on;
}

bool ListModel::updateModel(QSqlDatabase db, int idUser, QString *error)
{
    bool first, second;
    int previousRows;
    {
        QMutexLocker lock(&mutex);
        first = zrx1Type;
        second = zrx2Type;
        previousRows = list.id.size();
    }
    // Built without the lock: the GUI keeps reading the previous list meanwhile.
    QString why;
    SensorListRows rows = sensorList_Read(db, idUser, first, second, previousRows, &why);
    // Failure is told by a non-empty reason, not by the rows. error is filled only when given.
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }

    QMutexLocker lock(&mutex);
    list = std::move(rows);
    // Marks changed on the GUI thread during the load are kept.
    sensorList_MergeChecked(mapChecked, list.id);
    return true;
}

void ListModel::mapCheckedChange(int idSens, bool state)
{
    QMutexLocker lock(&mutex);
    // Only an existing mark changes; an unknown id adds no entry.
    const auto it = mapChecked.find(QString::number(idSens));
    if (it != mapChecked.end())
        it.value() = state;
}

void ListModel::mapCheckedChange(bool state)
{
    QMutexLocker lock(&mutex);
    for (auto it = mapChecked.begin(); it != mapChecked.end(); ++it)
        it.value() = state;
}

bool ListModel::mapCheckedState()
{
    QMutexLocker lock(&mutex);
    // Only a value equal to QVariant(true) counts. An empty map gives false.
    for (const QVariant &v : qAsConst(mapChecked))
        if (v == QVariant(true))
            return true;
    return false;
}

void ListModel::clearMapChecked()
{
    QMutexLocker lock(&mutex);
    mapChecked.clear();
}

void ListModel::refreshMapChecked(QVector<int> vId)
{
    // Keys that do not parse as decimal ints are dropped as well. With marks "3", "7" and "x" and
    // vId {3}, only "3" stays.
    const QSet<int> keep(vId.cbegin(), vId.cend());
    QMutexLocker lock(&mutex);
    for (auto it = mapChecked.begin(); it != mapChecked.end();) {
        bool ok = false;
        const int id = it.key().toInt(&ok, 10);
        if (ok && keep.contains(id))
            ++it;
        else
            it = mapChecked.erase(it);
    }
}

QVector<int> ListModel::sensGetShowVector()
{
    QMutexLocker lock(&mutex);
    // The order follows the map's string keys, so id 10 comes before id 9.
    showVector.clear();
    for (auto it = mapChecked.cbegin(); it != mapChecked.cend(); ++it)
        if (it.value() == QVariant(true))
            showVector.append(it.key().toInt(nullptr, 10));
    return showVector;
}

QString ListModel::getListName(QVector<int> vId)
{
    const QSet<int> wanted(vId.cbegin(), vId.cend());
    QMutexLocker lock(&mutex);
    QString names;
    // Names come in list order, not vId order, and ids missing from the list are skipped. Example:
    // "A(01),B(02)", with the trailing comma chopped. An empty result stays empty.
    for (int i = 0; i < list.id.size(); ++i)
        if (wanted.contains(list.id[i]))
            names += list.name[i] + QLatin1Char('(') + list.uid[i] + QLatin1String("),");
    names.chop(1);
    return names;
}
