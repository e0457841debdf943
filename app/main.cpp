#include "app/startup.h"

int main(int argc, char *argv[])
{
    return runCorvane(argc, argv);
}
