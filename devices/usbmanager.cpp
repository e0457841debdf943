/*
 * Drives sensors and bridges through a UsbHidPort. Identity, clock, reset and configuration slots
 * run on the calling thread. The firmware upload and the log download store their inputs in
 * members and then run on this QThread through run(). BusyMark brackets device work so that
 * fCheckUsb is false while the link is busy, and PortHold keeps the device open across a whole
 * job. Writes first build a DeviceGuard from the one-shot expected device and the given UID, and
 * stop with otherDevice() when it finds another device. devConfig and downloadedLog are shared
 * with the job thread under stateMutex.
 */
#include "devices/usbmanager.h"

#include "devices/bridgesequence.h"
#include "devices/deviceguard.h"
#include "devices/firmwareupload.h"
#include "devices/logdownload.h"
#include "devices/sensorsequence.h"
#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"
#include "models/sensor.h"
#include "models/timeutil.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>
#include <optional>

using namespace UsbProtocol;

// Marks the link busy for one device operation, idle again on every way out.
class UsbManager::BusyMark
{
public:
    explicit BusyMark(UsbManager &manager)
        : manager(manager)
    {
        // setCheckUsb emits fCheckUsbChanged on whichever thread builds the mark, the job thread
        // included.
        manager.setCheckUsb(false);
    }
    // The destructor runs on every return path, the early refusals included.
    ~BusyMark() { manager.setCheckUsb(true); }

private:
    UsbManager &manager;
};

// Keeps the device open for a whole job instead of once per exchange.
class PortHold
{
public:
    explicit PortHold(UsbHidPort &port)
        : port(port)
    {
        // hold and release are paired by scope; nested holds are counted by the port.
        port.hold();
    }
    ~PortHold() { port.release(); }

private:
    UsbHidPort &port;
};

namespace {

QString radioChar(char c)
{
    // Makes one Latin-1 character into a one-character string for the radio fields.
    return QString(QChar::fromLatin1(c));
}

} // namespace

UsbManager::UsbManager(QObject *parent)
    : QThread(parent)
    , port(new UsbHidPort(this))
{
    // A failed library init is only logged; the manager is still built.
    if (!port->init())
        qDebug() << "hid_init() ERROR";
    waitTimer.setSingleShot(true);
    connect(&waitTimer, &QTimer::timeout, &waitLoop, &QEventLoop::quit);
}

UsbManager::~UsbManager()
{
    // Never destroy the thread object under a running job.
    requestInterruption();
    // wait() returns at once when no job is running.
    wait();
}

void UsbManager::setCheckUsb(bool value)
{
    fCheckUsb = value;
    emit fCheckUsbChanged(value);
}

DevConfigBlock UsbManager::devConfigCopy()
{
    // Returns a copy, so the caller works on the words without holding the lock.
    QMutexLocker lock(&stateMutex);
    return devConfig;
}

bool UsbManager::devConfigOf(quint32 uid)
{
    QMutexLocker lock(&stateMutex);
    // Words stored with known false never count. If they were stored for uid X with known false,
    // devConfigOf(X) is false.
    return devConfigKnown && devConfigUid == uid;
}

void UsbManager::setDevConfig(const DevConfigBlock &block, bool known, quint32 uid)
{
    QMutexLocker lock(&stateMutex);
    devConfig = block;
    devConfigKnown = known;
    devConfigUid = uid;
}

void UsbManager::expectDevice(QString idn, QString UID)
{
    expected.set = true;
    expected.idn = idn;
    expected.uid = parseUid(UID);
}

UsbManager::Expected UsbManager::takeExpected()
{
    Expected e = expected;
    // Resetting the stored value makes the expectation serve one write only; the next call returns
    // one with set false.
    expected = Expected();
    return e;
}

bool UsbManager::sameDevice(DeviceGuard &guard)
{
    // Every verdict except Other passes, including a device that did not answer.
    if (guard.check() != DeviceGuard::Other)
        return true;
    emit otherDevice(guard.found().idn, guard.found().uidText());
    return false;
}

QString UsbManager::getIDN()
{
    BusyMark busy(*this);
    return port->identify();
}

QString UsbManager::getUID()
{
    BusyMark busy(*this);
    PortHold hold(*port);
    // The hold keeps the device open for whatever exchanges the read makes.
    return DeviceGuard::read(*port).uidText();
}

void UsbManager::getVersion()
{
    quint8 request[bufferSize] = {GET_VERSION, subVersion};
    quint8 reply[bufferSize];
    port->transfer(request, reply);
    emit readyVersion(readDeviceText(reply));
}

void UsbManager::resetFw(QString UID)
{
    quint8 request[bufferSize] = {RESET_FW};
    // The UID goes into the request's UID field before the plugged device is checked.
    writeU32(request + WordField::uid, parseUid(UID));
    BusyMark busy(*this);
    PortHold hold(*port);
    // takeExpected runs before the check, so a refused write still uses up the expectation.
    DeviceGuard guard(*port, takeExpected().idn, parseUid(UID));
    if (!sameDevice(guard)) {
        emit error(2);
        return;
    }
    quint8 reply[bufferSize];
    const bool answered = guard.transfer(request, reply);
    emit readyResetFw(reply[5]);
    // Status 0 of a reply that never came is no acceptance.
    if (!answered)
        emit error(2);
}

bool UsbManager::resetDev()
{
    BusyMark busy(*this);
    quint8 request[bufferSize] = {RESET_DEV};
    quint8 reply[bufferSize];
    return port->transfer(request, reply);
}

void UsbManager::sync(QString UID)
{
    quint8 request[bufferSize] = {SET_UTC};
    writeU32(request + WordField::uid, parseUid(UID));
    // The device clock is set to the current time in seconds, addressed by the same UID field.
    writeU32(request + WordField::time, quint32(TimeUtil::nowSecs()));
    BusyMark busy(*this);
    PortHold hold(*port);
    DeviceGuard guard(*port, takeExpected().idn, parseUid(UID));
    if (!sameDevice(guard)) {
        emit error(2);
        return;
    }
    quint8 reply[bufferSize];
    if (UsbJudge::sensorWriteFailed(guard.transfer(request, reply), reply)) {
        qCDebug(lcUsb).noquote() << "SET_UTC ERROR";
        emit error(2);
    } else {
        emit syncCmplt();
    }
}

void UsbManager::getThbConfig()
{
    BusyMark busy(*this);
    // An incomplete read still emits the ready* values; readIncomplete tells the caller they fill
    // nothing.
    if (!readSensorConfig().whole)
        emit readIncomplete();
}

SensorReading UsbManager::readSensorConfig()
{
    PortHold hold(*port);
    // SensorSequence fills this copy. It is stored back only when words were read, marked known
    // only when they came from the configured device.
    DevConfigBlock words = devConfigCopy();
    const SensorReading r = SensorSequence(*port, words).read();
    if (r.wordsRead)
        setDevConfig(words, r.wordsOfConfigDevice, r.config.uid);

    const ThbConfigBlock &c = r.config;
    const QString clock = TimeUtil::fromUnix(c.clock, QStringLiteral("hh.mm.ss  dd.MM.yy"));
    qCDebug(lcUsb).noquote() << "UTC" << c.clock << clock;

    emit readyFlashFlag(words.flashFlag() != 0);
    emit readyUID(uidText(c.uid));
    emit readyUTC(clock);
    // The raw battery value is scaled by 0.02: a raw 165 gives 3.3.
    emit readyBattery(c.battery * 0.02);
    emit readyThbParam(c.temp, c.hum, c.pres, c.tempLow, c.tempHigh, c.humLow, c.humHigh, c.presLow, c.presHigh);
    emit readyDevName(c.name);
    // Sensors report the sending period as measInt times txMultiplier: 60 and 5 give 300.
    emit readyRadio(radioChar(r.radioCode[0]), radioChar(r.radioCode[1]), radioChar(r.radioLetter), c.measInt,
                    c.measInt * c.txMultiplier, uidText(r.ssid));
    return r;
}

void UsbManager::setThbConfig(QString UID, QString devName, QString TempLow, QString TempHigh, QString HumLow,
                              QString HumHigh, QString PresLow, QString PresHigh, QString RadioReg,
                              QString RadioChan, QString RadioPower, QString MeasInt, QString PeriodSend,
                              QString SSID, bool flag)
{
    BusyMark busy(*this);
    SensorSettings s;
    s.uid = UID;
    s.name = devName;
    s.tempLow = TempLow;
    s.tempHigh = TempHigh;
    s.humLow = HumLow;
    s.humHigh = HumHigh;
    s.presLow = PresLow;
    s.presHigh = PresHigh;
    s.radioReg = RadioReg;
    s.radioChan = RadioChan;
    s.radioPower = RadioPower;
    s.measInt = MeasInt;
    s.periodSend = PeriodSend;
    s.ssid = SSID;
    s.flash = flag;

    PortHold hold(*port);
    const quint32 uid = parseUid(UID);
    DeviceGuard guard(*port, takeExpected().idn, uid);
    DevConfigBlock words = devConfigCopy();
    SensorSequence sequence(*port, words);
    // devConfigOf tells the sequence whether the held words belong to this UID's device.
    const SensorSequence::WriteResult result = sequence.write(s, guard, devConfigOf(uid));
    if (sequence.wordsRead())
        setDevConfig(words, true, uid);
    // Confirmed commands are emitted before the outcome, so a partly applied save is still known.
    for (const QString &command : sequence.confirmed())
        emit commandConfirmed(command);
    if (result == SensorSequence::OtherDevice) {
        // writeCut comes only when part of the write had already reached the expected device.
        if (guard.forwarded() > 0)
            emit writeCut();
        emit otherDevice(guard.found().idn, guard.found().uidText());
    }
    // Reported whatever the result is.
    if (sequence.wordsLeftOut())
        emit settingLeftOut(QStringLiteral("flash"));
    // Every result other than Written ends in error(1), OtherDevice included, after otherDevice().
    if (result == SensorSequence::Written)
        emit success();
    else
        emit error(1);
}

void UsbManager::getBridgeConfig()
{
    BusyMark busy(*this);
    PortHold hold(*port);
    const BridgeReading r = BridgeSequence(*port).read();

    const ThbConfigBlock &c = r.config;
    emit readyVersion(r.version);
    emit readyUID(uidText(c.uid));
    emit readyBattery(c.battery * 0.02);
    emit readyDevName(c.name);
    // Bridges pass txMultiplier itself as the period, not multiplied by measInt.
    emit readyRadio(radioChar(r.radioCode[0]), radioChar(r.radioCode[1]), radioChar(r.radioLetter), c.measInt,
                    c.txMultiplier, uidText(r.ssid));
    emit readyGPRSConfig(r.gsm.apn, r.gsm.user, r.gsm.pwd, r.gsm.server);
    emit readyUSSDReq(r.gsm.ussdBal, r.gsm.ussdNum);
    emit readyCompanyInfo(r.company.companyName, r.company.companyPhone, r.company.companyUNP,
                          r.company.companyAddr);
    for (const QString &part : r.companyUnread)
        emit partNotRead(part);
    if (!r.whole)
        emit readIncomplete();
}

void UsbManager::setBridgeConfig(QString UID, QString devName, QString RadioReg, QString RadioChan,
                                 QString RadioPower, QString SSID, QString apn, QString user, QString pwd,
                                 QString server, QString ussdBal, QString ussdNum, QString, QString, QString,
                                 QString)
{
    BusyMark busy(*this);
    BridgeSettings s;
    s.uid = UID;
    s.name = devName;
    s.radioReg = RadioReg;
    s.radioChan = RadioChan;
    s.radioPower = RadioPower;
    s.ssid = SSID;
    s.apn = apn;
    s.user = user;
    s.pwd = pwd;
    s.server = server;
    s.ussdBal = ussdBal;
    s.ussdNum = ussdNum;
    PortHold hold(*port);
    DeviceGuard guard(*port, takeExpected().idn, parseUid(UID));
    BridgeSequence sequence(*port);
    const BridgeSequence::WriteResult result = sequence.write(s, guard);
    for (const QString &command : sequence.confirmed())
        emit commandConfirmed(command);
    if (result == BridgeSequence::OtherDevice) {
        if (guard.forwarded() > 0)
            emit writeCut();
        emit otherDevice(guard.found().idn, guard.found().uidText());
    }
    if (result == BridgeSequence::Written)
        emit success();
    else
        emit error(1);
}

void UsbManager::loadFw(QByteArray ba)
{
    // An empty version means no version check before the upload.
    loadFwFor(QString(), ba);
}

void UsbManager::loadFwFor(QString version, QByteArray ba)
{
    // The expectation is taken on the caller's thread and copied into jobExpected for the job to
    // use.
    const Expected e = takeExpected();
    // The previous job must end before firmware and firmwareFor are overwritten.
    stopJob();
    firmware = ba;
    firmwareFor = version;
    jobExpected = e;
    startJob(FirmwareMode);
}

void UsbManager::readLog(QString minDate, QString maxDate)
{
    readLogOf(QString(), QString(), minDate, maxDate);
}

void UsbManager::readLogOf(QString idn, QString uid, QString minDate, QString maxDate)
{
    const Expected e = takeExpected();
    const quint32 from = TimeUtil::toUnix(minDate, TimeUtil::periodFormat);
    const quint32 to = TimeUtil::toUnix(maxDate, TimeUtil::periodFormat);
    // Either bad date refuses the request before stopJob, so a running job is left alone.
    if (from == TimeUtil::invalidTime || to == TimeUtil::invalidTime) {
        qCWarning(lcUsb) << "log period refused:" << minDate << maxDate;
        emit error(2);
        return;
    }
    stopJob();
    logFrom = from;
    logTo = to;
    jobExpected = e;
    logIdn = idn;
    logUid = uid;
    startJob(LogMode);
}

void UsbManager::stopJob()
{
    // A running job ends between two exchanges before its members change.
    requestInterruption();
    wait();
}

void UsbManager::startJob(int jobMode)
{
    // Set before start(), so run() on the new thread sees this mode.
    mode = jobMode;
    start(QThread::InheritPriority);
}

void UsbManager::run()
{
    // NoMode runs nothing.
    if (mode == FirmwareMode)
        runFirmwareUpload();
    else if (mode == LogMode)
        runLogRead();
}

void UsbManager::runFirmwareUpload()
{
    // Declared before the BusyMark, so the link shows idle before the hold is released.
    PortHold hold(*port);
    BusyMark busy(*this);
    std::optional<DeviceGuard> guard;
    // With no expectation there is no guard, and every exchange goes straight to the port.
    if (jobExpected.set) {
        guard.emplace(*port, jobExpected.idn, jobExpected.uid);
        const DeviceGuard::Verdict verdict = guard->check();
        if (verdict == DeviceGuard::Other) {
            emit otherDevice(guard->found().idn, guard->found().uidText());
            emit updateError(1);
            return;
        }
        // Not even the start goes to a bridge that did not tell who it is.
        if (verdict != DeviceGuard::Same) {
            emit error(LogLinkLost);
            return;
        }
    }
    DeviceGuard *g = guard ? &*guard : nullptr;
    // The version check runs only when loadFwFor named a version.
    if (!firmwareFor.isEmpty() && !bridgeRunsVersion(g))
        return;
    FirmwareUpload job(*port, firmware, g);
    // Progress is emitted from the job thread; the second callback lets stopJob end the upload
    // between exchanges.
    const FirmwareUpload::Result r = job.run([this](int p) { emit readyUpdateProgressFw(p); },
                                             [this] { return isInterruptionRequested(); });
    switch (r.outcome) {
    case FirmwareUpload::Done:
        // The bridge runs the new image only once it has restarted: an
        // unanswered restart is no finished update.
        if (restartAfterUpload(guard ? &*guard : nullptr))
            emit updateOk();
        else
            emit error(FwRestartUnconfirmed);
        break;
    case FirmwareUpload::Refused:
    case FirmwareUpload::Failed:
        if (r.startUnanswered)
            emit writeCut();
        emit updateError(r.error);
        break;
    case FirmwareUpload::NotStarted:
        // Nothing reached a bridge: it holds its old image as before.
        if (g && g->check() == DeviceGuard::Other) {
            emit otherDevice(g->found().idn, g->found().uidText());
            emit updateError(1);
        } else {
            emit error(LogLinkLost);
        }
        break;
    case FirmwareUpload::Interrupted:
        // An interrupted job emits nothing, since its end was asked for.
        break;
    }
}

bool UsbManager::bridgeRunsVersion(DeviceGuard *guard)
{
    quint8 request[bufferSize] = {GET_VERSION, subVersion};
    quint8 reply[bufferSize];
    const bool answered = guard ? guard->transfer(request, reply) : port->transfer(request, reply);
    // An unanswered request gives an empty version, which ends in LogLinkLost below.
    const QString version = answered ? readDeviceText(reply) : QString();
    // Another device is checked first, so it is reported as otherDevice, not as a version
    // mismatch.
    if (guard && guard->otherSeen()) {
        emit otherDevice(guard->found().idn, guard->found().uidText());
        emit updateError(1);
        return false;
    }
    if (version.isEmpty()) {
        emit error(LogLinkLost);
        return false;
    }
    // The texts must match exactly.
    if (version != firmwareFor) {
        qCWarning(lcUsb) << "firmware chosen for" << firmwareFor << "not written into version" << version;
        emit error(FwOtherVersion);
        return false;
    }
    return true;
}

bool UsbManager::restartAfterUpload(DeviceGuard *guard)
{
    // Without a guard this falls back to resetDev, which sends RESET_DEV straight to the port
    // under its own BusyMark.
    if (!guard)
        return resetDev();
    // Sent only to the bridge the image went to, even when its handle was lost meanwhile.
    BusyMark busy(*this);
    const quint8 request[bufferSize] = {RESET_DEV};
    quint8 reply[bufferSize];
    return guard->transfer(request, reply);
}

bool UsbManager::isLogSensor(quint32 configUid)
{
    const quint32 expected = parseUid(logUid);
    // The log commands are addressed with the configuration words' UID.
    if (configUid != expected || devConfigCopy().uid != expected) {
        qCWarning(lcUsb) << "log refused: plugged" << uidText(configUid) << "instead of" << logUid;
        return false;
    }
    return true;
}

bool UsbManager::logSensorPlugged()
{
    // With no expectation set, the guard check is skipped.
    if (jobExpected.set) {
        DeviceGuard guard(*port, jobExpected.idn, jobExpected.uid);
        if (!sameDevice(guard)) {
            emit error(LogOtherDevice);
            return false;
        }
    }
    if (!logIdn.isEmpty()) {
        // identify goes to the port directly, without a guard.
        const QString idn = port->identify();
        // Nothing more is sent to a device of another line, a bridge least of all.
        if (idn != logIdn) {
            qCWarning(lcUsb) << "log refused: plugged" << idn << "instead of" << logIdn;
            // An empty answer counts as a lost link; any other text counts as another device.
            emit error(idn.isEmpty() ? LogLinkLost : LogOtherDevice);
            return false;
        }
    }
    // This read also emits the ready* values and updates the stored configuration words.
    const SensorReading r = readSensorConfig();
    // A sensor that told its UID is judged by it; one that did not answer is no other sensor.
    if (!logIdn.isEmpty() && r.configAnswered && r.config.uid != parseUid(logUid)) {
        qCWarning(lcUsb) << "log refused: plugged" << uidText(r.config.uid) << "instead of" << logUid;
        emit error(LogOtherDevice);
        return false;
    }
    // Its limits and name go with the log: they must come from a whole read (with no sensor
    // named and none plugged, the log commands fail on their own).
    if (!r.whole && (!logIdn.isEmpty() || !r.type.isEmpty())) {
        qCWarning(lcUsb) << "log not read: the sensor's configuration was not answered whole";
        emit error(LogNothingRead);
        return false;
    }
    // isLogSensor requires both the read UID and the stored words' UID to equal logUid.
    if (!logIdn.isEmpty() && !isLogSensor(r.config.uid)) {
        emit error(LogOtherDevice);
        return false;
    }
    return true;
}

void UsbManager::runLogRead()
{
    PortHold hold(*port);
    {
        QMutexLocker lock(&stateMutex);
        // Cleared before the checks, so a refused job leaves no earlier log for
        // transformHistoryToSens.
        downloadedLog.clear();
    }
    {
        // The checks and the configuration read share one bracket: no
        // exchange, and no refusal, while the link is shown idle.
        BusyMark busy(*this);
        // The inner scope ends this BusyMark before the download takes its own.
        if (!logSensorPlugged())
            return;
    }
    BusyMark busy(*this);
    // The log commands are addressed with the UID of the stored configuration words.
    LogDownload job(*port, devConfigCopy().uid, logFrom, logTo);
    LogDownload::Result r = job.run([this](int p) { emit readyUpdateProgressFw(p); },
                                    [this] { return isInterruptionRequested(); });
    // Taken before the swap: downloadedLog was cleared above, so the swap leaves r.records empty.
    const bool nothingRead = r.records.isEmpty();
    {
        QMutexLocker lock(&stateMutex);
        // Records are kept whatever the outcome, so silent and unfinished jobs still leave what
        // was read.
        downloadedLog.swap(r.records);
    }
    switch (r.outcome) {
    case LogDownload::Done:
        emit success();
        break;
    case LogDownload::Refused:
        emit updateError(r.error);
        break;
    case LogDownload::Failed:
        emit error(LogLinkLost);
        break;
    case LogDownload::NoReply:
        // Silent before any record came: there is nothing to show in place of an earlier read.
        emit error(nothingRead ? LogNothingRead : LogDeviceSilent);
        break;
    case LogDownload::Unfinished:
        emit error(LogUnfinished);
        break;
    case LogDownload::OtherDevice:
        emit error(LogOtherRecords);
        break;
    case LogDownload::Interrupted:
        break;
    }
}

void UsbManager::transformHistoryToSens(QString name, QString uid, QString type, double tempMin, double tempMax,
                                        double humMin, double humMax, double presMin, double presMax)
{
    Sensor *sensor = Sensor::instance();
    // The series is cleared before the empty check, so an empty log leaves it empty.
    sensor->clearVSensMeas();
    QVector<UsbLogRecord> log;
    {
        QMutexLocker lock(&stateMutex);
        // The log is copied under the lock, so the conversion below runs unlocked.
        log = downloadedLog;
    }
    if (log.isEmpty())
        return;

    SensorRecord record;
    record.Sens_MAC = uid;
    record.Sens_NAME = name;
    record.Sens_type = sensorModelCode(type);
    // The battery level comes from the last record of the log.
    record.batlevel = log.last().battery;
    for (const UsbLogRecord &entry : qAsConst(log)) {
        MeasRecord m;
        // Each raw value is decoded by decodeCentiValue, and the limits come from the caller, the
        // same for every point.
        m.temp = decodeCentiValue(entry.temp);
        m.temp_low = tempMin;
        m.temp_high = tempMax;
        m.hum = decodeCentiValue(entry.hum);
        m.hum_low = humMin;
        m.hum_high = humMax;
        m.pres = decodeCentiValue(entry.pres);
        m.pres_low = presMin;
        m.pres_high = presMax;
        record.history.insert(entry.time, m);
    }
    sensor->vSensMeas.append(record);
}
