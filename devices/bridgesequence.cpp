#include "devices/bridgesequence.h"

#include "devices/deviceguard.h"
#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"

#include <QDebug>

#include <cstring>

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
    result.type = port.identify();

    auto ask = [&](quint8 code) {
        std::memset(request, 0, bufferSize);
        request[0] = code;
        return UsbJudge::bridgeReadAnswered(port.transfer(request, reply), reply);
    };
    if (ask(GET_CFG))
        result.config = copyConfigBlock(reply);
    if (ask(GET_RADIO))
        radioCodeForDevice(reply, result.radioCode, result.radioLetter, result.type);
    if (ask(GET_SSID))
        result.ssid = readSsidWord(reply);
    BridgeGsmSettings &gsm = result.gsm;
    if (ask(GET_GPRS_SETTINGS))
        parseGprsSettings(reply, gsm.apn, gsm.user, gsm.pwd);
    if (ask(GET_USSD_REQUESTS))
        parseUssdRequests(reply, gsm.ussdBal, gsm.ussdNum);
    BridgeCompanyInfo &company = result.company;
    if (ask(GET_COMPANY_INFO))
        parseCompanyInfo(reply, company.companyName, company.companyPhone, company.companyUNP);
    if (ask(GET_COMPANY_ADDR))
        parseCompanyAddress(reply, company.companyAddr);
    if (ask(GET_SERVER_ADDR))
        parseServerAddress(reply, gsm.server);
    return result;
}

BridgeSequence::WriteResult BridgeSequence::write(const BridgeSettings &s, DeviceGuard &guard)
{
    RadioBlock radio;
    if (!radioParamsFromSettings(s.radioReg, s.radioChan, s.radioPower, radio)) {
        qCWarning(lcUsb) << "bridge settings refused: unknown radio combination";
        return Failed;
    }
    if (guard.check() == DeviceGuard::Other)
        return OtherDevice;

    // One request buffer serves the whole sequence: each command writes its
    // code and its own fields over what the earlier ones left.
    quint8 request[bufferSize] = {};
    quint8 reply[bufferSize] = {};
    const quint32 uid = parseUid(s.uid);
    int failures = 0;
    auto send = [&](quint8 code, const char *failure) {
        request[0] = code;
        writeU32(request + WordField::uid, uid);
        if (UsbJudge::bridgeWriteFailed(guard.transfer(request, reply), reply)) {
            qCDebug(lcUsb).noquote() << failure;
            ++failures;
        }
    };

    encodeName(s.name, request + SetCfgField::name);
    send(SET_CFG, "SET_CFG ERROR");

    writeRadioBlock(request, radio);
    send(SET_RADIO, "SET_RADIO ERROR");

    const quint32 ssid = parseUid(s.ssid);
    writeU32(request + WordField::time, 0);
    writeU32(request + WordField::ssid, ssid);
    send(SET_SSID, "SET_SSID ERROR");

    writeTextField(request + BridgeField::apn, s.apn, BridgeField::apnLength);
    writeTextField(request + BridgeField::user, s.user, BridgeField::userLength);
    writeTextField(request + BridgeField::pwd, s.pwd, BridgeField::pwdLength);
    send(SET_GPRS_SETTINGS, "SET_GPRS_SETTINGS ERROR");

    writeTextField(request + BridgeField::ussdBal, s.ussdBal, BridgeField::ussdBalLength);
    writeTextField(request + BridgeField::ussdNum, s.ussdNum, BridgeField::ussdNumLength);
    send(SET_USSD_REQUESTS, "SET_USSD_REQUESTS ERROR");

    writeTextField(request + BridgeField::server, s.server, BridgeField::serverLength);
    send(SET_SERVER_ADDR, "SET_SERVER_ADDR ERROR");

    send(SET_SAVE_TO_FLASH, "SET_SAVE_TO_FLASH ERROR");
    if (guard.otherSeen())
        return OtherDevice;
    return failures == 0 ? Written : Failed;
}
