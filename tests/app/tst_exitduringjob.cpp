// Starts the whole program, starts both database jobs and quits at once:
// the process must end normally with exit code 0, never destroying a running thread.
#include "app/startup.h"
#include "tests/support/testenv.h"
#include "app/userdatabase.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

int main(int argc, char *argv[])
{
    TestEnv::WarningCatcher catcher;
    bool loaded = false;
    StartupHooks hooks;
    hooks.loaded = [&](QQmlApplicationEngine &engine) {
        loaded = engine.rootObjects().size() == 1;
        // The database opens after the first frame; the jobs start as soon as it is open.
        QObject::connect(UserDataBase::instance(), &UserDataBase::connectChecked, [] {
            UserDataBase::instance()->downloadDataFromDb({1, 2, 3}, "01.01.2026 00:00", "01.02.2026 00:00");
            UserDataBase::instance()->updateSensList();
            QCoreApplication::quit();
        });
    };
    const int result = runCorvane(argc, argv, hooks);
    std::printf("root loaded: %s, exit code %d, warnings %d\n", loaded ? "yes" : "no", result, int(catcher.warnings().size()));
    return loaded && result == 0 && catcher.warnings().isEmpty() ? 0 : 1;
}
