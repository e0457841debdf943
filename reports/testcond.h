#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// Loads the stored series of the chosen sensors between two
// "dd.MM.yyyy hh:mm" times; runs on the database worker thread.
void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to);
