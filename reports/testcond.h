#pragma once

#include "models/jobcontrol.h"
#include "reports/chartdata.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// Loads the stored series of the chosen sensors between two "dd.MM.yyyy hh:mm"
// times, finds their excursions and hands both over when it is done. Runs on
// the database worker thread with that thread's own connection. A load that
// `control` stops hands nothing over; one that could not read the store hands
// nothing over either, and tells control why.
void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to,
                            const JobControl &control = {});

// The order a load reads its rows in: one pass in the table's order (ByKey)
// where the chosen sensors' rows are most of the rows of their key range,
// otherwise sensor by sensor through the index (ByIndex). Both give the same
// data; a pass in the table's order gives way to the index where a sensor's
// rows were stored out of time order.
enum class ChartReadPlan { Fastest, ByIndex, ByKey };

// The load without the handover: what a load of this period would publish,
// together with the excursions it found (named). It reports its progress to
// `control` and, once stopped, returns what it had read (to be thrown away).
// `plan` other than Fastest forces one order; `used` tells which read the rows.
// A read that fails leaves everything empty and says why in `failure`.
ChartData testCond_ReadChartData(QSqlDatabase db, const QVector<int> &sensorIds, const QString &from,
                                 const QString &to, QVector<ThbNode> *nodes = nullptr,
                                 const JobControl &control = {}, ChartReadPlan plan = ChartReadPlan::Fastest,
                                 ChartReadPlan *used = nullptr);

// The statement a load reads its rows with, and its two bound values; an
// empty statement for a period that does not read.
struct TestCondRowQuery {
    QByteArray sql, lower, upper;
};
TestCondRowQuery testCond_RowQuery(const QVector<int> &sensorIds, const QString &from, const QString &to);

// The limits in force at the series' sensor's rows from `from` up to, not
// including, `to` (Unix seconds), in time order. A load gathers the histories
// it draws while it reads the rows, and asks this only for the rows of the
// period's first day that lie before them. error, when given, hears why the
// rows could not be read.
TestCondLimits testCond_LoadLimitHistory(QSqlDatabase db, const QString &lowColumn, const QString &highColumn,
                                         const TestCondSeries &series, qint64 from, qint64 to,
                                         QString *error = nullptr);

// Replaces the published chart data (what the chart items read).
void testCond_Publish(ChartData data);

// Readers for the chart items, on the GUI thread after the load has finished.
QVector<TestCondSeries> testCond_SeriesT();
QVector<TestCondSeries> testCond_SeriesH();
QVector<TestCondSeries> testCond_SeriesP();
TestCondLimits testCond_LimitsT();
TestCondLimits testCond_LimitsH();
TestCondLimits testCond_LimitsP();
ValueRange testCond_RangeT();
ValueRange testCond_RangeH();
ValueRange testCond_RangeP();
quint32 testCond_PeriodStart();
quint32 testCond_PeriodEnd();
