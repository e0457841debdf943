// The full edition: the program's own start-up with the full edition's root.
//   corvane_full [--store-data]
// --store-data fills the database with the screens' sample store data first.
#include "app/startup.h"
#include "app/userdatabase.h"
#include "tests/support/storescreendata.h"

#include <cstring>

int main(int argc, char *argv[])
{
    bool storeData = false;
    for (int i = 1; i < argc; ++i)
        storeData = storeData || std::strcmp(argv[i], "--store-data") == 0;
    StartupHooks hooks;
    hooks.root = QStringLiteral("qrc:/main.qml");
    if (storeData)
        hooks.published = [] {
            if (!StoreScreenData::fill(UserDataBase::instance()->database()))
                qWarning("corvane_full: the store data could not be written");
        };
    return runCorvane(argc, argv, hooks);
}
