#include "app/startup.h"

#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/sysadmin.h"
#include "app/syslog.h"
#include "app/sysupdate.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "app/userudpport.h"
#include "devices/thbconfigact.h"
#include "devices/usbmanager.h"
#include "server/serverapi.h"
#include "devices/listmodel.h"
#include "devices/sysmaps.h"
#include "models/bs.h"
#include "models/client.h"
#include "models/sensor.h"
#include "models/trip.h"
#include "models/users.h"
#include "reports/customplotitem.h"
#include "reports/dialitem.h"
#include "reports/imageitem.h"
#include "reports/sysreport.h"

#include <QQmlContext>
#include <QtQml>

void registerQmlTypes()
{
    qmlRegisterType<DialItem>("CorvaneControls", 1, 0, "DialItem");
    qmlRegisterType<CustomPlotItem>("CorvaneControls", 1, 0, "CustomPlotItem");
    qmlRegisterType<ImageItem>("CorvaneControls", 1, 0, "ImageItem");
}

void publishObjects(QQmlContext *context, const OwnedObjects &o)
{
    // Singletons are first created here, in this order.
    context->setContextProperty("usbManager", o.usbManager);
    context->setContextProperty("thbConfAct", o.thbConfAct);
    context->setContextProperty("iniASettings", o.iniSettings);
    context->setContextProperty("udpPort", o.udpPort);
    context->setContextProperty("database", UserDataBase::instance());
    context->setContextProperty("dbUpdater", o.dbUpdater);
    context->setContextProperty("report", SysReport::instance());
    context->setContextProperty("syslog", SysLog::instance());
    context->setContextProperty("sysUser", SysUser::instance());
    context->setContextProperty("sysMaps", SysMaps::instance());
    context->setContextProperty("sysUpdate", SysUpdate::instance());
    context->setContextProperty("sysSettings", o.sysSettings);
    context->setContextProperty("thbCardModel", ListModel::instance());
    context->setContextProperty("serverApi", o.serverApi);
    context->setContextProperty("bs", Bs::instance());
    context->setContextProperty("sensor", Sensor::instance());
    context->setContextProperty("user", Users::instance());
    context->setContextProperty("trip", Trip::instance());
    context->setContextProperty("client", Client::instance());
}
