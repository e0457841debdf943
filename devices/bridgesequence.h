#pragma once

#include "devices/usbprotocol.h"

#include <QString>
#include <QStringList>

class DeviceGuard;
class UsbHidPort;

// What the read sequence learnt from a bridge; parts it did not answer stay empty.
struct BridgeReading {
    QString type;
    ThbConfigBlock config;
    char radioCode[2] = {0, 0};
    char radioLetter = 0;
    quint32 ssid = 0;
    BridgeGsmSettings gsm;
    BridgeCompanyInfo company;
    // The firmware version text; empty when the bridge did not tell it.
    QString version;
    // The company parts ("companyInfo", "companyAddr") the bridge did not answer.
    QStringList companyUnread;
    // Every part that a save sends back, and the version that firmware is
    // chosen by, answered, all by one device: only such a reading may fill a page.
    bool whole = false;
};

// The bridge settings screen's fields, as texts. The company data has no
// write command and is not part of it.
struct BridgeSettings {
    QString uid;
    QString name;
    QString radioReg, radioChan, radioPower;
    QString ssid;
    QString apn, user, pwd, server, ussdBal, ussdNum;
};

// The command sequences that read and write a bridge's configuration.
class BridgeSequence
{
public:
    explicit BridgeSequence(UsbHidPort &port);

    enum WriteResult { Written, Failed, OtherDevice };

    // The caller holds the port, so that a device swapped in during the read
    // is noticed instead of answering the rest of it.
    BridgeReading read();
    // Written when every write succeeded; an unknown radio combination is
    // refused before anything is written, and nothing is sent to a device
    // that is not the guard's.
    WriteResult write(const BridgeSettings &settings, DeviceGuard &guard);
    // The write commands of the last write that the bridge confirmed, by name, in order.
    QStringList confirmed() const { return done; }

private:
    UsbHidPort &port;
    QStringList done;
};
