#include "app/startup.h"

// corvane [--full]: the USB edition, or with --full the full edition.
int main(int argc, char *argv[])
{
    StartupHooks hooks;
    hooks.root = rootFromArguments(argc, argv);
    return runCorvane(argc, argv, hooks);
}
