#pragma once

#include "app/storeerror.h"

#include <QString>

// What a report or a chart load could not read of the store, and why.
QString sensorsNotRead(const QString &why);
QString rowsNotRead(const QString &why);
QString commentsNotRead(const QString &why);
QString logNotRead(const QString &why);
QString organisationNotRead(const QString &why);
