#include "reports/testcond.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTestCond, "corvane.testcond")

void testCond_LoadChartData(QSqlDatabase db, QVector<int> sensorIds, QString from, QString to)
{
    Q_UNUSED(db)
    qCInfo(lcTestCond) << "stored chart data is not available in this build:" << sensorIds << from << to;
}
