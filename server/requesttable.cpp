/*
 * Holds the one table of the transport server's REST operations, one row per request type from
 * Ping to CarCreate, each with its path, fixed query text and log label.
 */
#include "server/requesttable.h"

// Returns a reference to the same table on each call; with restCount rows, 34, index 33
// (CarCreate) is the last, and FtpFwVersion (34) to None (39) lie outside it.
const QVector<RequestRow> &requestTable()
{
    // Built once, on the first call, as a function-local static. Rows are indexed by RequestType
    // number, so their order must match the enum: a row inserted or moved anywhere but the end
    // shifts every later operation onto the wrong path. Paths ending in "=" finish with an empty
    // query value, left for a value to follow.
    static const QVector<RequestRow> table = {
        {QStringLiteral("/web"), QStringLiteral("Get Ping Server")},
        {QStringLiteral("/adm/user/ident?expand=roles,profile"), QStringLiteral("Identify user")},
        {QStringLiteral("/adm/user?expand=roles,profile,rsGroups"), QStringLiteral("Get all users")},
        {QStringLiteral("/web/bs"), QStringLiteral("Get bs array without sensors")},
        {QStringLiteral("/web/bs?expand=sensors,sensors.lastsensmeas,history&mac="), QStringLiteral("Get 1 bs with sensors")},
        {QStringLiteral("/web/sensors?expand=bs,lastsensmeas"), QStringLiteral("Get sensor array")},
        {QStringLiteral("/web/sensors?expand=bs,lastsensmeas&mac="), QStringLiteral("Get 1 sensor")},
        {QStringLiteral("/web/meas?from="), QStringLiteral("Get meas of 1 sensor with from, to, mac")},
        {QStringLiteral("/web/trip?from=&to=&mac="), QStringLiteral("Get all trips of all bs")},
        {QStringLiteral("/web/trip/meas?trip="), QStringLiteral("Get all meas from 1 trip")},
        {QStringLiteral("/web/clients?unp=&expand=stocks"), QStringLiteral("Get all client+stocks")},
        {QStringLiteral("/web/trip/table?from="), QStringLiteral("Get all trip in table")},
        {QStringLiteral("/web/trip/sub-table?trip="), QStringLiteral("Get sup trips from trip")},
        {QStringLiteral("/web/report/pdf?hash="), QStringLiteral("Download pdf")},
        {QStringLiteral("/web/report/mail?hash="), QStringLiteral("Send mail")},
        {QStringLiteral("/web/clients/set-auto"), QStringLiteral("Create point on cutoff")},
        {QStringLiteral("/web/clients/save-choice"), QStringLiteral("Create point on cutoff")},
        {QStringLiteral("/web/clients/delete?id="), QStringLiteral("Delete client")},
        {QStringLiteral("/web/clients/create"), QStringLiteral("Create client")},
        {QStringLiteral("/web/clients/update?id="), QStringLiteral("Update client")},
        {QStringLiteral("/web/stocks/delete?id="), QStringLiteral("Delete stock")},
        {QStringLiteral("/web/stocks/create"), QStringLiteral("Create stock")},
        {QStringLiteral("/web/stocks/update?id="), QStringLiteral("Update stock")},
        {QStringLiteral("/web/bs/update?mac="), QStringLiteral("Update bs")},
        {QStringLiteral("/web/sensors/update?mac="), QStringLiteral("Update sensor")},
        {QStringLiteral("/adm/user/update?id="), QStringLiteral("Update user")},
        {QStringLiteral("/adm/user?id="), QStringLiteral("Get user")},
        {QStringLiteral("/web/report/stat-daily-trips?daysBeforNow="), QStringLiteral("Get statistic")},
        {QStringLiteral("/web/report/stat-last-shipments?number="), QStringLiteral("Get last cutOff")},
        {QStringLiteral("/web/settings/ocard"), QStringLiteral("Get organization card")},
        {QStringLiteral("/web/cars"), QStringLiteral("Get All cars")},
        {QStringLiteral("/web/cars/update?id="), QStringLiteral("Car update")},
        {QStringLiteral("/web/cars/delete?id="), QStringLiteral("Car delete")},
        {QStringLiteral("/web/cars/create"), QStringLiteral("Car create")},
    };
    // The reference stays valid for the life of the program, since the table is static.
    return table;
}
