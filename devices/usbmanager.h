#pragma once

#include "devices/sensorsequence.h"
#include "devices/usbprotocol.h"

#include <QByteArray>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <atomic>

class DeviceGuard;
class UsbHidPort;

// The USB link to sensors and bridges: configuration commands on the calling
// thread, the firmware upload and log download as jobs on its own thread.
// fCheckUsb is true while the link is idle.
class UsbManager : public QThread
{
    Q_OBJECT
    Q_PROPERTY(bool fCheckUsb READ getCheckUsb WRITE setCheckUsb NOTIFY fCheckUsbChanged)

public:
    explicit UsbManager(QObject *parent = nullptr);
    ~UsbManager() override;

    bool getCheckUsb() const { return fCheckUsb; }
    void setCheckUsb(bool value);

    UsbHidPort *hidPort() const { return port; }

    // The codes of error(n) that end a log job. Silent and unfinished keep
    // what was read for transformHistoryToSens. OtherRecords: the plugged
    // sensor answered with log blocks of another UID. NothingRead: the sensor
    // went silent before any record came (its configuration included).
    enum LogError {
        LogLinkLost = 2,
        LogDeviceSilent = 3,
        LogUnfinished = 4,
        LogOtherDevice = 5,
        LogOtherRecords = 6,
        LogNothingRead = 8
    };
    // The code of error(n) that ends a firmware upload whose image went
    // whole but whose restart the bridge did not confirm.
    // FwOtherVersion: the bridge no longer runs the version its image was
    // chosen for; nothing was written.
    enum FirmwareError { FwRestartUnconfirmed = 7, FwOtherVersion = 9 };

public slots:
    // The device the next write (settings, clock, firmware reset or upload,
    // log) is meant for: it is refused, with otherDevice(), when another one
    // is plugged. Used by that one write; slots that take a UID check it too.
    void expectDevice(QString idn, QString UID);
    QString getIDN();
    // The plugged device's UID as 8 hexadecimal digits; empty when it does not tell it.
    QString getUID();
    void getVersion();
    void resetFw(QString UID);
    bool resetDev();
    void getThbConfig();
    void setThbConfig(QString UID, QString devName, QString TempLow, QString TempHigh, QString HumLow,
                      QString HumHigh, QString PresLow, QString PresHigh, QString RadioReg, QString RadioChan,
                      QString RadioPower, QString MeasInt, QString PeriodSend, QString SSID, bool flag);
    void sync(QString UID);
    void getBridgeConfig();
    void setBridgeConfig(QString UID, QString devName, QString RadioReg, QString RadioChan, QString RadioPower,
                         QString SSID, QString apn, QString user, QString pwd, QString server, QString ussdBal,
                         QString ussdNum, QString companyName, QString companyPhone, QString companyUNP,
                         QString companyAddr);
    void loadFw(QByteArray ba);
    // The same, only into a bridge that reports this firmware version.
    void loadFwFor(QString version, QByteArray ba);
    // Dates as "dd.MM.yyyy hh:mm", local time.
    void readLog(QString minDate, QString maxDate);
    // The same, only from the sensor with this identification text and UID;
    // another device plugged in ends the job with error(LogOtherDevice).
    void readLogOf(QString idn, QString uid, QString minDate, QString maxDate);
    // Replaces the sensor model's measurement series with the downloaded log.
    void transformHistoryToSens(QString name, QString uid, QString type, double tempMin, double tempMax,
                                double humMin, double humMax, double presMin, double presMax);

signals:
    void fCheckUsbChanged(bool fUsbChange);
    void readyVersion(QString ver);
    void readyFlashFlag(bool fFlag);
    void readyUID(QString UID);
    void readyUTC(QString Time);
    void readyBattery(double Bat);
    void readyThbParam(double Temp, double Hum, double Pres, double TempLow, double TempHigh, double HumLow,
                       double HumHigh, double PresLow, double PresHigh);
    void readyDevName(QString devName);
    void readyRadio(QString RadioReg, QString RadioChan, QString RadioPower, int MeasInt, int PeriodSend,
                    QString SSID);
    void readyGPRSConfig(QString apn, QString user, QString pwd, QString server);
    void readyUSSDReq(QString ussdBal, QString ussdNum);
    void readyCompanyInfo(QString companyName, QString companyPhone, QString companyUNP, QString companyAddr);
    void readyResetFw(int status);
    void readyUpdateProgressFw(int persent);
    void updateError(int err);
    void updateOk();
    void syncCmplt();
    void success();
    void error(int err);
    // A write was refused because this device, not the expected one, is plugged.
    void otherDevice(QString idn, QString UID);
    // Emitted before otherDevice() when part of the write had already gone to
    // the expected device: what that one holds is known only from a new read.
    // Before updateError(1) of an upload whose start went out unanswered: the
    // bridge may have begun it.
    void writeCut();
    // A read of getThbConfig or getBridgeConfig that was not answered whole,
    // by one device: its values fill nothing.
    void readIncomplete();
    // A setting the write left out because the device did not report what it
    // must be written with ("flash": the configuration words).
    void settingLeftOut(QString field);
    // A write command of a save that the device confirmed ("SET_CFG", "SET_SAVE_TO_FLASH", ...),
    // before the save's end: what it did is known even when it cannot be read back.
    void commandConfirmed(QString command);
    // A part of a whole bridge read that it did not answer and that a save
    // does not need ("companyInfo", "companyAddr"): shown as unknown.
    void partNotRead(QString part);

protected:
    void run() override;

private:
    class BusyMark;
    enum Mode { NoMode = 0, FirmwareMode = 1, LogMode = 2 };
    struct Expected {
        bool set = false;
        QString idn;
        quint32 uid = 0;
    };

    Expected takeExpected();
    // False, after otherDevice(), when the guard found another device.
    bool sameDevice(DeviceGuard &guard);

    DevConfigBlock devConfigCopy();
    // Whether the held words were reported by the device with this UID.
    bool devConfigOf(quint32 uid);
    // known: the words were reported by the device whose UID is `uid`.
    void setDevConfig(const DevConfigBlock &block, bool known, quint32 uid);
    void stopJob();
    void startJob(int jobMode);
    void runFirmwareUpload();
    // RESET_DEV after an upload, through the guard when the job has one;
    // true when the bridge answered it.
    bool restartAfterUpload(DeviceGuard *guard);
    // Whether the bridge reports the version the image was chosen for; when
    // not, the job's end is said and nothing is started.
    bool bridgeRunsVersion(DeviceGuard *guard);
    void runLogRead();
    // getThbConfig's work.
    SensorReading readSensorConfig();
    bool isLogSensor(quint32 configUid);
    // Whether the log may be read from the plugged device; error() when not.
    bool logSensorPlugged();

    UsbHidPort *port;
    QByteArray firmware;
    QString firmwareFor; // empty: any version
    DevConfigBlock devConfig;
    bool devConfigKnown = false; // devConfig came from the device with devConfigUid
    quint32 devConfigUid = 0;
    quint32 logFrom = 0;
    quint32 logTo = 0;
    Expected expected;
    Expected jobExpected;
    QString logIdn; // empty: any device
    QString logUid;
    std::atomic<bool> fCheckUsb{true};
    int mode = NoMode;
    QVector<UsbLogRecord> downloadedLog;
    QMutex stateMutex; // devConfig and downloadedLog, shared with the job thread
    QEventLoop waitLoop;
    QTimer waitTimer;
};
