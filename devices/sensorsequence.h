#pragma once

#include "devices/usbprotocol.h"

#include <QString>
#include <QStringList>

class DeviceGuard;
class UsbHidPort;

// What the read sequence learnt from a sensor; parts it did not answer stay zero.
struct SensorReading {
    QString type;
    ThbConfigBlock config;
    char radioCode[2] = {0, 0};
    char radioLetter = 0;
    quint32 ssid = 0;
    bool configAnswered = false;
    // The configuration words were answered (and replace the held ones)...
    bool wordsRead = false;
    // ...by the device whose UID is config.uid.
    bool wordsOfConfigDevice = false;
    // Every part answered, all by one device: only such a reading may fill a page.
    bool whole = false;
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

    // The caller holds the port, so that a device swapped in during the read
    // is noticed instead of answering the rest of it.
    SensorReading read();
    // Written when every write succeeded. Settings the device cannot hold are
    // refused before anything is written; nothing is sent to a device that
    // is not the guard's. wordsOfThisDevice: the configuration words held
    // were read from the guard's device; otherwise, and when the device does
    // not answer for its own, they are not written back (wordsLeftOut()).
    WriteResult write(const SensorSettings &settings, DeviceGuard &guard, bool wordsOfThisDevice);

    // The last write read the device's configuration words.
    bool wordsRead() const { return readWords; }
    // The last write left SET_DEV_CFG (the flash flag) out: no words of this device to send.
    bool wordsLeftOut() const { return leftOut; }
    // The write commands of the last write that the device confirmed, by name, in order.
    QStringList confirmed() const { return done; }

private:
    UsbHidPort &port;
    DevConfigBlock &devConfig;
    bool readWords = false;
    bool leftOut = false;
    QStringList done;
};

// A limit text as a number: "." or "," before the hundredths; unparsable gives 0.
double limitValue(const QString &text);
// Model names of the second line, the ones that must be told to keep settings.
bool needsSaveToFlash(const QString &type);
