#pragma once

#include <QSqlQuery>
#include <QString>

// Why a read of the store failed, as the store says it; never empty, so that a
// failure is never told as nothing.
QString storeReason(const QSqlQuery &query);
QString storeReason(const QString &said);
