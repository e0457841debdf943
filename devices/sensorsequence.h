#pragma once

#include "devices/usbprotocol.h"

#include <QString>

class DeviceGuard;
class UsbHidPort;

// What the read sequence learnt from a sensor; parts it did not answer stay zero.
struct SensorReading {
    QString type;
    ThbConfigBlock config;
    char radioCode[2] = {0, 0};
    char radioLetter = 0;
    quint32 ssid = 0;
};

// The sensor settings screen's fields, as texts.
struct SensorSettings {
    QString uid;
    QString name;
    QString tempLow, tempHigh, humLow, humHigh, presLow, presHigh;
    QString radioReg, radioChan, radioPower;
    QString measInt;
    QString periodSend;
    QString ssid;
    bool flash = false;
};

// The command sequences that read and write a sensor's configuration. The
// device configuration words are the manager's, refreshed when the sensor
// answers for them.
class SensorSequence
{
public:
    SensorSequence(UsbHidPort &port, DevConfigBlock &devConfig);

    enum WriteResult { Written, Failed, OtherDevice };

    SensorReading read();
    // Written when every write succeeded. Settings the device cannot hold are
    // refused before anything is written; nothing is sent to a device that
    // is not the guard's.
    WriteResult write(const SensorSettings &settings, DeviceGuard &guard);

private:
    bool exchange(quint8 *request, quint8 *reply);

    UsbHidPort &port;
    DevConfigBlock &devConfig;
};

// A limit text as a number: "." or "," before the hundredths; unparsable gives 0.
double limitValue(const QString &text);
// Model names of the second line, the ones that must be told to keep settings.
bool needsSaveToFlash(const QString &type);
