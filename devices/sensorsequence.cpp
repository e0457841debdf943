#include "devices/sensorsequence.h"

#include "devices/deviceguard.h"
#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"
#include "models/timeutil.h"

#include <QDebug>

#include <cstring>
#include <optional>

using namespace UsbProtocol;

namespace {

quint32 now()
{
    return quint32(TimeUtil::nowSecs());
}

void startRequest(quint8 *request, quint8 code, quint32 uid, quint32 time)
{
    std::memset(request, 0, bufferSize);
    request[0] = code;
    writeU32(request + WordField::uid, uid);
    writeU32(request + WordField::time, time);
}

void reportFailure(const char *line)
{
    qCDebug(lcUsb).noquote() << line;
}

} // namespace

double limitValue(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : 0.0;
}

bool needsSaveToFlash(const QString &type)
{
    return type == QLatin1String("ZRX2") || type == QLatin1String("ZRX2B") || type == QLatin1String("ZRX2C");
}

SensorSequence::SensorSequence(UsbHidPort &port, DevConfigBlock &devConfig)
    : port(port)
    , devConfig(devConfig)
{
}

SensorReading SensorSequence::read()
{
    SensorReading result;
    quint8 request[bufferSize] = {};
    quint8 reply[bufferSize] = {};
    result.type = port.identify();

    // Once the UID is known, the rest is asked only of that device: a lost
    // handle is opened again only for it.
    std::optional<DeviceGuard> guard;
    auto ask = [&](quint8 code) {
        std::memset(request, 0, bufferSize);
        request[0] = code;
        const bool ok = guard ? guard->transfer(request, reply) : port.transfer(request, reply);
        return UsbJudge::sensorReadAnswered(ok, reply);
    };
    if (ask(GET_CFG)) {
        result.config = copyConfigBlock(reply);
        result.configAnswered = true;
        DeviceIdentity id;
        id.idn = result.type;
        id.uid = result.config.uid;
        id.uidKnown = reply[0] != 0xFF;
        guard.emplace(port, result.type, result.config.uid);
        guard->assume(id);
    }
    const bool radio = ask(GET_RADIO);
    if (radio)
        radioCodeForDevice(reply, result.radioCode, result.radioLetter, result.type);
    const bool ssid = ask(GET_SSID);
    if (ssid)
        result.ssid = readSsidWord(reply);
    if (ask(GET_DEV_CFG)) {
        copyDevConfigWords(reply, devConfig);
        result.wordsRead = true;
        result.wordsOfConfigDevice = result.configAnswered;
    }
    result.whole = result.configAnswered && radio && ssid && result.wordsRead && !result.type.isEmpty()
                   && !guard->otherSeen();
    return result;
}

SensorSequence::WriteResult SensorSequence::write(const SensorSettings &s, DeviceGuard &guard, bool wordsOfThisDevice)
{
    readWords = false;
    leftOut = false;
    done.clear();
    // Everything that does not depend on the model is checked before the
    // first command, so a refused call leaves the device as it was.
    quint8 limits[6][2];
    const QString *texts[6] = {&s.tempLow, &s.tempHigh, &s.humLow, &s.humHigh, &s.presLow, &s.presHigh};
    bool limitsFit[6];
    for (int i = 0; i < 6; ++i)
        limitsFit[i] = encodeCentiValue(limitValue(*texts[i]), limits[i]);

    bool ok = false;
    const int measInt = s.measInt.trimmed().toInt(&ok);
    const int periodSend = s.periodSend.trimmed().toInt();
    const int multiplier = ok && measInt > 0 ? periodSend / measInt : -1;
    RadioBlock radio;
    const bool radioKnown = radioParamsFromSettings(s.radioReg, s.radioChan, s.radioPower, radio);
    if (!ok || measInt < 1 || measInt > 255 || multiplier < 0 || multiplier > 255 || !radioKnown
        || !limitsFit[0] || !limitsFit[1] || !limitsFit[2] || !limitsFit[3]) {
        qCWarning(lcUsb) << "sensor settings refused: limits, interval or radio out of range";
        return Failed;
    }

    quint8 request[bufferSize] = {};
    quint8 reply[bufferSize] = {};
    // The model decides what is sent: it must come from the device itself,
    // asked once more when it did not answer.
    DeviceGuard::Verdict verdict = guard.check();
    if (verdict == DeviceGuard::Absent || verdict == DeviceGuard::Unconfirmed)
        verdict = guard.check();
    if (verdict == DeviceGuard::Other)
        return OtherDevice;
    if (verdict != DeviceGuard::Same) {
        for (const char *line : {"SET_CFG ERROR", "SET_DEV_CFG ERROR", "SET_SSID ERROR", "SET_RADIO ERROR"})
            reportFailure(line);
        return Failed;
    }
    const QString type = guard.found().idn;
    auto guarded = [&guard](quint8 *request, quint8 *reply) { return guard.transfer(request, reply); };
    // One write command; false when the device did not confirm it.
    auto written = [&](const char *name) {
        if (UsbJudge::sensorWriteFailed(guarded(request, reply), reply))
            return false;
        done << QLatin1String(name);
        return true;
    };

    if (type == QLatin1String("ZRX1C")) {
        // This model measures in a fixed pressure band.
        encodeCentiValue(86, limits[4]);
        encodeCentiValue(106, limits[5]);
    } else if (!limitsFit[4] || !limitsFit[5]) {
        qCWarning(lcUsb) << "sensor settings refused: pressure limits out of range";
        return Failed;
    }

    const quint32 uid = parseUid(s.uid);
    const quint32 firstTime = now();
    int failures = 0;

    startRequest(request, SET_CFG, uid, firstTime);
    encodeName(s.name, request + SetCfgField::name);
    for (int i = 0; i < 6; ++i)
        std::memcpy(request + SetCfgField::limits + 2 * i, limits[i], 2);
    request[SetCfgField::measInt] = quint8(measInt);
    request[SetCfgField::txMultiplier] = quint8(multiplier);
    if (!written("SET_CFG")) {
        reportFailure("SET_CFG ERROR");
        ++failures;
    }

    // Only words this very device reported go back into it: held words of
    // another device would overwrite its own. Asked again once when they are
    // not this device's; without them the flash flag is not written.
    auto askWords = [&]() {
        std::memset(request, 0, bufferSize);
        request[0] = GET_DEV_CFG;
        return UsbJudge::sensorReadAnswered(guarded(request, reply), reply);
    };
    readWords = askWords() || (!wordsOfThisDevice && !guard.otherSeen() && askWords());
    if (readWords)
        copyDevConfigWords(reply, devConfig);

    if (readWords || wordsOfThisDevice) {
        devConfig.uid = uid;
        devConfig.time = now();
        devConfig.setFlashFlag(s.flash ? 1 : 0);
        std::memset(request, 0, bufferSize);
        request[0] = SET_DEV_CFG;
        writeDevConfigWords(request, devConfig);
        if (!written("SET_DEV_CFG")) {
            reportFailure("SET_DEV_CFG ERROR");
            ++failures;
        }
    } else {
        reportFailure("SET_DEV_CFG ERROR");
        // Said only of a device that took part of the write, not of one that is gone or another.
        leftOut = !guard.otherSeen() && guard.forwarded() > 0;
        if (leftOut)
            qCWarning(lcUsb) << "configuration words of" << uidText(uid) << "not read: the flash flag is not written";
        ++failures;
    }

    startRequest(request, SET_SSID, uid, now());
    writeU32(request + WordField::ssid, parseUid(s.ssid));
    if (!written("SET_SSID")) {
        reportFailure("SET_SSID ERROR");
        ++failures;
    }

    startRequest(request, SET_RADIO, uid, now());
    writeRadioBlock(request, radio);
    if (!written("SET_RADIO")) {
        reportFailure("SET_RADIO ERROR");
        ++failures;
    }

    if (needsSaveToFlash(type)) {
        startRequest(request, SET_SAVE_TO_FLASH, uid, firstTime);
        if (!written("SET_SAVE_TO_FLASH")) {
            reportFailure("SET_SAVE_TO_FLASH ERROR");
            guard.settle();
            return guard.otherSeen() ? OtherDevice : Failed;
        }
    }
    guard.settle();
    if (guard.otherSeen())
        return OtherDevice;
    return failures == 0 ? Written : Failed;
}
