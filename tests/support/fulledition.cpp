// The full edition: the program's own start-up with the full edition's root.
//   corvane_full [--store-data] [--transport-data]
// --store-data fills the database with the screens' sample store data first;
// --transport-data answers the transport pages from a local fake server, and
// the maps ask a local host for their tiles (they stay empty).
#include "app/startup.h"
#include "app/userdatabase.h"
#include "tests/support/roomscreendata.h"
#include "tests/support/storescreendata.h"
#include "tests/support/transportscreendata.h"

#include <QQmlApplicationEngine>
#include <cstring>

int main(int argc, char *argv[])
{
    bool storeData = false;
    bool transportData = false;
    for (int i = 1; i < argc; ++i) {
        storeData = storeData || std::strcmp(argv[i], "--store-data") == 0;
        transportData = transportData || std::strcmp(argv[i], "--transport-data") == 0;
    }
    StartupHooks hooks;
    hooks.root = QStringLiteral("qrc:/main.qml");
    hooks.published = [&](QQmlApplicationEngine &engine) {
        // The data goes in before the screens: the database opens now, not after the first frame.
        if (storeData)
            UserDataBase::instance()->connectToDB();
        if (storeData && (!StoreScreenData::fill(UserDataBase::instance()->database())
                          || !RoomScreenData::fill(UserDataBase::instance()->database())))
            qWarning("corvane_full: the store data could not be written");
        if (!transportData)
            return;
        if (!TransportScreenData::serve(engine))
            qWarning("corvane_full: the fake transport server could not listen");
    };
    return runCorvane(argc, argv, hooks);
}
