/*
 * Reads and writes a bridge's configuration as a fixed series of single-buffer request and reply
 * exchanges on a held HID port. read() identifies the device and asks for its config block. Once
 * that block names the UID, read() binds a DeviceGuard to it, so each later request reaches only
 * that bridge. write() first checks the guard, then sends the SET commands through it, fills one
 * request buffer field by field, records each confirmed command in done and ends with a flash
 * save. The guard's otherSeen() lets both methods tell a swapped device from a silent one.
 */
#include "devices/bridgesequence.h"

#include "devices/deviceguard.h"
#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"

#include <QDebug>

#include <cstring>
#include <optional>

using namespace UsbProtocol;

BridgeSequence::BridgeSequence(UsbHidPort &port)
    : port(port)
{
}

BridgeReading BridgeSequence::read()
{
    BridgeReading result;
    quint8 request[bufferSize] = {};
    quint8 reply[bufferSize] = {};
    // An empty identification text here keeps whole false at the end.
    result.type = port.identify();

    // Once the UID is known, the rest is asked only of that bridge.
    std::optional<DeviceGuard> guard;
    // Each read command carries only its code, so the buffer is cleared first. Until the guard
    // exists, the request goes straight to the port. Whether it counts as answered is decided by
    // UsbJudge::bridgeReadAnswered from the exchange's success and the reply.
    auto ask = [&](quint8 code) {
        std::memset(request, 0, bufferSize);
        request[0] = code;
        const bool ok = guard ? guard->transfer(request, reply) : port.transfer(request, reply);
        return UsbJudge::bridgeReadAnswered(ok, reply);
    };
    const bool config = ask(GET_CFG);
    if (config) {
        result.config = copyConfigBlock(reply);
        DeviceIdentity id;
        id.idn = result.type;
        id.uid = result.config.uid;
        id.uidKnown = true;
        // assume() marks the guard as confirmed without another identity read. The config reply
        // just came over this held port, so the next transfer goes out at once.
        guard.emplace(port, result.type, result.config.uid);
        guard->assume(id);
    }
    const bool radio = ask(GET_RADIO);
    if (radio)
        radioCodeForDevice(reply, result.radioCode, result.radioLetter, result.type);
    const bool ssid = ask(GET_SSID);
    if (ssid)
        result.ssid = readSsidWord(reply);
    BridgeGsmSettings &gsm = result.gsm;
    const bool gprs = ask(GET_GPRS_SETTINGS);
    if (gprs)
        parseGprsSettings(reply, gsm.apn, gsm.user, gsm.pwd);
    const bool ussd = ask(GET_USSD_REQUESTS);
    if (ussd)
        parseUssdRequests(reply, gsm.ussdBal, gsm.ussdNum);
    BridgeCompanyInfo &company = result.company;
    if (ask(GET_COMPANY_INFO))
        parseCompanyInfo(reply, company.companyName, company.companyPhone, company.companyUNP);
    else
        result.companyUnread << QStringLiteral("companyInfo");
    if (ask(GET_COMPANY_ADDR))
        parseCompanyAddress(reply, company.companyAddr);
    else
        result.companyUnread << QStringLiteral("companyAddr");
    const bool server = ask(GET_SERVER_ADDR);
    if (server)
        parseServerAddress(reply, gsm.server);
    // The version request also needs subVersion in byte 1, which ask() would not set, so it is
    // built here by hand.
    std::memset(request, 0, bufferSize);
    request[0] = GET_VERSION;
    request[1] = subVersion;
    if (guard ? guard->transfer(request, reply) : port.transfer(request, reply))
        result.version = readDeviceText(reply);
    // The company data is not written back: a bridge silent about it can still be saved.
    // The version is not either, but the firmware offered is chosen by it.
    result.whole = config && radio && ssid && gprs && ussd && server && !result.version.isEmpty()
                   && !result.type.isEmpty() && !guard->otherSeen();
    return result;
}

BridgeSequence::WriteResult BridgeSequence::write(const BridgeSettings &s, DeviceGuard &guard)
{
    // done is cleared first, so confirmed() lists only this call's commands.
    done.clear();
    RadioBlock radio;
    if (!radioParamsFromSettings(s.radioReg, s.radioChan, s.radioPower, radio)) {
        qCWarning(lcUsb) << "bridge settings refused: unknown radio combination";
        return Failed;
    }
    // Only Other stops the write here. On Absent or Unconfirmed the sequence goes on, but each
    // guarded transfer checks again and returns false without sending.
    if (guard.check() == DeviceGuard::Other)
        return OtherDevice;

    // One request buffer serves the whole sequence: each command writes its
    // code and its own fields over what the earlier ones left.
    quint8 request[bufferSize] = {};
    quint8 reply[bufferSize] = {};
    const quint32 uid = parseUid(s.uid);
    int failures = 0;
    // The UID is written after the fields set for this command, so it wins over any leftover bytes
    // that overlap its place.
    auto send = [&](quint8 code, const char *name) {
        request[0] = code;
        writeU32(request + WordField::uid, uid);
        if (UsbJudge::bridgeWriteFailed(guard.transfer(request, reply), reply)) {
            qCDebug(lcUsb).noquote() << QLatin1String(name) + QLatin1String(" ERROR");
            ++failures;
        } else {
            done << QLatin1String(name);
        }
    };

    encodeName(s.name, request + SetCfgField::name);
    send(SET_CFG, "SET_CFG");

    writeRadioBlock(request, radio);
    send(SET_RADIO, "SET_RADIO");

    const quint32 ssid = parseUid(s.ssid);
    writeU32(request + WordField::time, 0);
    writeU32(request + WordField::ssid, ssid);
    send(SET_SSID, "SET_SSID");

    writeTextField(request + BridgeField::apn, s.apn, BridgeField::apnLength);
    writeTextField(request + BridgeField::user, s.user, BridgeField::userLength);
    writeTextField(request + BridgeField::pwd, s.pwd, BridgeField::pwdLength);
    send(SET_GPRS_SETTINGS, "SET_GPRS_SETTINGS");

    writeTextField(request + BridgeField::ussdBal, s.ussdBal, BridgeField::ussdBalLength);
    writeTextField(request + BridgeField::ussdNum, s.ussdNum, BridgeField::ussdNumLength);
    send(SET_USSD_REQUESTS, "SET_USSD_REQUESTS");

    writeTextField(request + BridgeField::server, s.server, BridgeField::serverLength);
    send(SET_SERVER_ADDR, "SET_SERVER_ADDR");

    // The save is sent whatever the earlier commands returned.
    send(SET_SAVE_TO_FLASH, "SET_SAVE_TO_FLASH");
    // settle() reads the identity again only if the handle was lost after something was sent. A
    // swap found this way gives OtherDevice, which outranks the failure count.
    guard.settle();
    if (guard.otherSeen())
        return OtherDevice;
    return failures == 0 ? Written : Failed;
}
