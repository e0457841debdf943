#include "devices/thbconfigact.h"

ThbConfigAct::ThbConfigAct(QObject *parent)
    : QObject(parent)
{
}
