#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class FtpServer;
class QTemporaryDir;

// The simulated USB device as the QML tests see it: plug, unplug, read back
// what the screens wrote, fill the log and inject faults.
class SimControl : public QObject
{
    Q_OBJECT

public:
    explicit SimControl(QObject *parent = nullptr);
    ~SimControl() override;

    Q_INVOKABLE void reset();
    Q_INVOKABLE void plugSensor(const QString &type);
    Q_INVOKABLE void plugBridge();
    Q_INVOKABLE void unplug();
    // A sensor of this model with its own UID (8 hexadecimal digits).
    Q_INVOKABLE void plugSensorWithUid(const QString &type, const QString &uid);
    // The device unplugged before is plugged again, holding what was written into it.
    Q_INVOKABLE void replug();
    // The device that the last swap took out is plugged again, as it was then.
    Q_INVOKABLE void replugSwappedOut();
    // Right after the device answers the next request `code`, another device
    // stands in its place: "BRIDGE", or a sensor model with an optional UID.
    // sub: only requests whose byte 1 is sub (GET_VERSION is code 1, sub 2).
    Q_INVOKABLE void swapAfter(int code, const QString &type, const QString &uid = QString(), int sub = -1);
    // An identification text of a device that is neither sensor nor bridge.
    Q_INVOKABLE void plugOther(const QString &idn);

    // The device's state: texts as written, limits and values as numbers.
    Q_INVOKABLE QVariantMap state() const;
    Q_INVOKABLE void setResetFwStatus(int status);
    // FW_START answers with this code (0: accepted).
    Q_INVOKABLE void setFwStartError(int code);
    // Records {time, temp, hum, pres, battery} appended to the ring.
    Q_INVOKABLE void writeLog(const QVariantList &records);
    // Another sensor of the same line: its UID (hexadecimal) and name (at most 6 Latin letters).
    Q_INVOKABLE void setSensorIdentity(const QString &uid, const QString &name);
    // The log's blocks never carry the last-block mark.
    Q_INVOKABLE void setLogNoMark(bool noMark);

    // The firmware version text the device reports.
    Q_INVOKABLE void setVersion(const QString &version);

    // Faults on requests whose byte 0 is `code` (and byte 1 `sub`, unless -1).
    // times: how many of them go unanswered, -1 all.
    Q_INVOKABLE void noReply(int code, int skip = 0, int times = -1, int sub = -1);
    // The request at this place from now (0: the next one), whatever it is, goes unanswered.
    Q_INVOKABLE void noReplyAt(int index);
    // The request `code` cannot be written, as if the device went just before it.
    Q_INVOKABLE void failWrite(int code);
    // Every reply to `code` carries the given bytes: {"index": value, ...}.
    Q_INVOKABLE void patchReply(int code, const QVariantMap &bytes);
    Q_INVOKABLE void unplugAt(int code, int skip);
    Q_INVOKABLE void clearFaults();
    // Each report takes this long on the simulated bus (0: no time).
    Q_INVOKABLE void setFrame(int microseconds);
    Q_INVOKABLE int requestCount(int code) const;
    // The requests received since the last clearRequests(), as "02", or "01.02" for codes with a sub-code.
    Q_INVOKABLE QStringList commands() const;
    Q_INVOKABLE void clearRequests();

    // A real FTP server serving files ({path below the account's root: text});
    // returns its address, or "" when it cannot run here. faults as the
    // server script takes them ("stall:NAME", ...).
    Q_INVOKABLE QString startFtp(const QVariantMap &files, const QStringList &faults = {}, int bytesPerSecond = 0);
    Q_INVOKABLE QString ftpUnavailableReason() const;
    // The names in the folder that installers are downloaded into, hidden ones too.
    Q_INVOKABLE QStringList updateFiles() const;
    // A folder standing for a network share, with the given files; its path.
    Q_INVOKABLE QString makeShare(const QVariantMap &files);
    // Installers started ({program, arguments}) and quits asked for since reset().
    Q_INVOKABLE QVariantList starts() const;
    Q_INVOKABLE int quits() const;
    // Files handed to the desktop's opener since reset(): {path, size at that moment}.
    Q_INVOKABLE QVariantList opened() const;
    Q_INVOKABLE void setStartResult(bool started);

    // The file dialog on screen, as the user sees it: {title, folder, name, filter}; empty when none.
    Q_INVOKABLE QVariantMap fileDialog() const;
    // Types name into the shown dialog and accepts it; false when no dialog is shown.
    Q_INVOKABLE bool acceptFileDialog(const QString &name);
    Q_INVOKABLE void closeFileDialogs();
    Q_INVOKABLE QString documentsFolder() const;
    // A folder in the place of the file at path, so that the file cannot be written
    // there; blocked false takes it away again.
    Q_INVOKABLE bool blockFile(const QString &path, bool blocked);

    // QML warnings seen since the last clear: a screen must not produce any.
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE void clearWarnings();

    static void recordWarning(const QString &message);
    // Records a message of a message handler when it is a warning from QML code.
    static void recordIfQmlWarning(QtMsgType type, const QString &message);

private:
    std::unique_ptr<FtpServer> ftp;
    std::unique_ptr<QTemporaryDir> share;
};
