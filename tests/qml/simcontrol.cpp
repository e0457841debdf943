/*
 * Gives the QML tests control of the simulated HID device, a fake FTP server, a temporary share
 * folder and the program's file dialogs. It also controls the hooks through which the program
 * starts programs, opens files and quits. The constructor replaces those hooks with recorders that
 * fill lists at namespace level, which starts(), opened() and quits() read, and reset() empties
 * them along with the simulator state. Device edits, plugs and faults go straight to HidSim's
 * state for the whole process, and state() reads the device back as a map of plain values. QML
 * warnings are collected under a mutex by the message handler and read by warnings().
 */
#include "tests/qml/simcontrol.h"

#include "app/sysupdate.h"
#include "platform/platform.h"
#include "tests/support/ftpserver.h"
#include "tests/support/hidsim/hidsim.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMutex>
#include <QTextCodec>

#include <algorithm>

namespace {

// Message handlers can be called from any thread, so the list is only touched while this mutex is
// held.
QMutex warningMutex;
QStringList &warningList()
{
    static QStringList list;
    return list;
}

double value(HidSim::Centi c)
{
    // For example, whole 4 and hundredths 25 give 4.25; negative values carry the sign in both
    // parts.
    return c.whole + c.hundredths * 0.01;
}

HidSim::Centi centi(double v)
{
    HidSim::Centi c;
    // int(v) truncates toward zero, so -1.25 gives whole -1 and hundredths -25, which value()
    // turns back into -1.25.
    c.whole = int8_t(int(v));
    c.hundredths = int8_t(qRound((v - int(v)) * 100));
    return c;
}

// Fixed byte fields keep their zero padding; the text ends at the first zero.
QString text(const std::string &raw)
{
    return QString::fromUtf8(raw.c_str());
}

QVariantList startList;
QVariantList openList;
int quitCount = 0;
bool startResult = true;

} // namespace

SimControl::SimControl(QObject *parent)
    : QObject(parent)
{
    // Starts are recorded instead of performed; the caller gets startResult, which
    // setStartResult() sets for the starts that follow.
    Platform::setProgramStarter([](const QString &program, const QStringList &arguments) {
        startList << QVariantMap{{"program", program}, {"arguments", arguments}};
        return startResult;
    });
    // Quitting only counts, so the test process keeps running.
    SysUpdate::setQuitAction([] { ++quitCount; });
    Platform::setFileOpener([](const QString &path) {
        // The path is recorded with the file's size at that moment; nothing is actually opened.
        openList << QVariantMap{{"path", path}, {"size", QFileInfo(path).size()}};
        return true;
    });
}

SimControl::~SimControl() = default;

void SimControl::reset()
{
    // The FTP server and the share folder are destroyed along with their files; the recorders'
    // lists and the start result go back to their starting values.
    HidSim::reset();
    ftp.reset();
    share.reset();
    startList.clear();
    openList.clear();
    quitCount = 0;
    startResult = true;
}

QString SimControl::startFtp(const QVariantMap &files, const QStringList &faults, int bytesPerSecond)
{
    FtpServer::Options options;
    options.faults = faults;
    options.bytesPerSecond = bytesPerSecond;
    // Replaces any earlier server. Each map entry is a file name and its content, stored as UTF-8
    // bytes.
    ftp = std::make_unique<FtpServer>(options);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        ftp->addFile(it.key(), it.value().toString().toUtf8());
    // An empty string tells the test that the server could not start.
    return ftp->start() ? ftp->address() : QString();
}

QStringList SimControl::updateFiles() const
{
    // Hidden and system entries are listed too, so no leftover goes unseen; "." and ".." are not.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Velmora/Update"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QVariantMap SimControl::fileDialog() const
{
    // Only the first visible file dialog is described; an empty map means that none is open.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            continue;
        // The file-name field is found by its object name; when there is none, the name is empty.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        return {{"title", dialog->windowTitle()},
                {"folder", dialog->directory().absolutePath()},
                {"name", edit ? edit->text() : QString()},
                {"filter", dialog->selectedNameFilter()}};
    }
    return {};
}

bool SimControl::acceptFileDialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || !dialog->isVisible())
            continue;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return false;
        // As typed: the dialog adds its default suffix itself.
        edit->setText(name);
        // The dialog's own accept, as the Save button calls it (protected in QFileDialog).
        return QMetaObject::invokeMethod(dialog, "accept");
    }
    return false;
}

QString SimControl::documentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool SimControl::blockFile(const QString &path, bool blocked)
{
    // Unblocking removes the directory made in the file's place; a path that is not a directory
    // counts as already free.
    if (!blocked)
        return !QFileInfo(path).isDir() || QDir(path).removeRecursively();
    // Blocking puts a directory where the file was, so the path can no longer be opened as a file.
    QFile::remove(path);
    return QDir().mkpath(path);
}

void SimControl::closeFileDialogs()
{
    // Every file dialog is rejected, whether visible or not.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w))
            dialog->reject();
    }
}

QString SimControl::ftpUnavailableReason() const
{
    return FtpServer::unavailableReason();
}

QString SimControl::makeShare(const QVariantMap &files)
{
    // A new temporary folder replaces the earlier one, which is deleted with its files. A file
    // that cannot be opened, such as one whose name has a subfolder that does not exist, is
    // skipped.
    share = std::make_unique<QTemporaryDir>();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(share->filePath(it.key()));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value().toString().toUtf8());
    }
    return share->path();
}

QVariantList SimControl::starts() const
{
    return startList;
}

QVariantList SimControl::opened() const
{
    return openList;
}

int SimControl::quits() const
{
    return quitCount;
}

void SimControl::setStartResult(bool started)
{
    startResult = started;
}

void SimControl::plugSensor(const QString &type)
{
    HidSim::attach(HidSim::makeSensor(type.toStdString()));
}

void SimControl::plugBridge()
{
    HidSim::attach(HidSim::makeBridge());
}

void SimControl::unplug()
{
    HidSim::detach();
}

namespace {
HidSim::Device makeDevice(const QString &type, const QString &uid)
{
    // Type "BRIDGE" makes a bridge and any other type a sensor. A non-empty uid is read as hex and
    // sets both uid fields: "00A1B2C3" gives 0xA1B2C3, and text that is not hex gives 0.
    HidSim::Device d = type == QLatin1String("BRIDGE") ? HidSim::makeBridge() : HidSim::makeSensor(type.toStdString());
    if (!uid.isEmpty())
        d.uid = d.devUid = uid.toUInt(nullptr, 16);
    return d;
}
} // namespace

void SimControl::plugSensorWithUid(const QString &type, const QString &uid)
{
    HidSim::attach(makeDevice(type, uid));
}

void SimControl::replug()
{
    // Attaches the current device again, with its state as it is now.
    HidSim::attach(HidSim::device());
}

void SimControl::replugSwappedOut()
{
    const std::vector<HidSim::Device> out = HidSim::swappedOut();
    // The most recently swapped-out device goes back; when there is none, nothing happens.
    if (!out.empty())
        HidSim::attach(out.back());
}

void SimControl::swapAfter(int code, const QString &type, const QString &uid, int sub)
{
    HidSim::Fault f = HidSim::Fault::swapAfter(code, makeDevice(type, uid));
    f.sub = sub;
    HidSim::addFault(f);
}

void SimControl::plugOther(const QString &idn)
{
    HidSim::Device d = HidSim::makeSensor(idn.toStdString());
    HidSim::attach(d);
}

QVariantMap SimControl::state() const
{
    const HidSim::Device d = HidSim::device();
    QTextCodec *cp1251 = QTextCodec::codecForName("Windows-1251");
    // The name is a fixed Windows-1251 byte field; decoding the whole field and then removing the
    // zeros drops its padding.
    QString name = cp1251->toUnicode(reinterpret_cast<const char *>(d.name.data()), int(d.name.size()));
    name.remove(QChar(0));
    QVariantMap m;
    m["plugged"] = HidSim::attached();
    m["type"] = QString::fromStdString(d.type);
    // Eight upper-case hex digits: 0xA1B2C3 gives "00A1B2C3", a form that makeDevice() reads back.
    m["uid"] = QString::number(d.uid, 16).toUpper().rightJustified(8, '0');
    m["name"] = name;
    m["clock"] = double(d.clock);
    m["temp"] = value(d.temp);
    m["hum"] = value(d.hum);
    m["pres"] = value(d.pres);
    // The raw battery byte times 0.02; for example, 150 gives 3.
    m["battery"] = d.battery * 0.02;
    m["tempLow"] = value(d.tempLow);
    m["tempHigh"] = value(d.tempHigh);
    m["humLow"] = value(d.humLow);
    m["humHigh"] = value(d.humHigh);
    m["presLow"] = value(d.presLow);
    m["presHigh"] = value(d.presHigh);
    m["measInt"] = d.measInt;
    m["txMultiplier"] = d.txMultiplier;
    m["frequency"] = double(d.frequency);
    m["radioCode"] = QString::fromLatin1(d.radioCode.data(), 2);
    m["radioLetter"] = QString(QChar::fromLatin1(d.radioLetter));
    m["ssid"] = QString::number(d.ssid, 16).toUpper().rightJustified(8, '0');
    // True when any bit of devConfig's top byte is set.
    m["flash"] = (d.devConfig >> 24) != 0;
    m["flashSaves"] = d.flashSaves;
    m["apn"] = text(d.apn);
    // Latin-1 maps each byte to one character, so the image's bytes come through one for one.
    m["fwImage"] = QString::fromLatin1(reinterpret_cast<const char *>(d.fwImage.data()), int(d.fwImage.size()));
    m["fwStarts"] = d.fwStarts;
    m["resets"] = d.resets;
    m["user"] = text(d.user);
    m["pwd"] = text(d.pwd);
    m["server"] = text(d.server);
    m["ussdBal"] = text(d.ussdBal);
    m["ussdNum"] = text(d.ussdNum);
    m["resetFwCount"] = d.resetFwCount;
    return m;
}

void SimControl::setResetFwStatus(int status)
{
    HidSim::edit([status](HidSim::Device &d) { d.resetFwStatus = uint8_t(status); });
}

void SimControl::setFwStartError(int code)
{
    HidSim::edit([code](HidSim::Device &d) { d.fwStartError = uint8_t(code); });
}

void SimControl::writeLog(const QVariantList &records)
{
    std::vector<HidSim::LogSlot> ringSlots;
    for (const QVariant &v : records) {
        const QVariantMap r = v.toMap();
        HidSim::LogSlot s;
        s.time = uint32_t(r.value("time").toDouble());
        s.temp = centi(r.value("temp").toDouble());
        s.hum = centi(r.value("hum").toDouble());
        s.pres = centi(r.value("pres").toDouble());
        s.battery = uint8_t(r.value("battery", 150).toInt());
        ringSlots.push_back(s);
    }
    HidSim::edit([&ringSlots](HidSim::Device &d) { HidSim::writeRing(d, ringSlots); });
}

void SimControl::setSensorIdentity(const QString &uid, const QString &name)
{
    const uint32_t value = uid.toUInt(nullptr, 16);
    // Only the first six Latin-1 bytes are kept, and the rest of the name field is zeroed;
    // "Sklad-12" is stored as "Sklad-" followed by zeros.
    const QByteArray bytes = name.toLatin1().left(6);
    HidSim::edit([value, bytes](HidSim::Device &d) {
        d.uid = d.devUid = value;
        d.name.fill(0);
        std::copy(bytes.cbegin(), bytes.cend(), d.name.begin());
    });
}

void SimControl::setLogNoMark(bool noMark)
{
    HidSim::edit([noMark](HidSim::Device &d) { d.logNoMark = noMark; });
}

void SimControl::setVersion(const QString &version)
{
    const std::string text = version.toStdString();
    HidSim::edit([text](HidSim::Device &d) { d.version = text; });
}

void SimControl::noReply(int code, int skip, int times, int sub)
{
    HidSim::Fault f = HidSim::Fault::noReplyTo(code).after(skip).repeated(times);
    f.sub = sub;
    HidSim::addFault(f);
}

void SimControl::noReplyAt(int index)
{
    HidSim::addFault(HidSim::Fault::noReplyTo(HidSim::anyRequest).after(index));
}

void SimControl::failWrite(int code)
{
    HidSim::addFault(HidSim::Fault::writeFailsFor(code));
}

void SimControl::patchReply(int code, const QVariantMap &bytes)
{
    std::vector<std::pair<int, uint8_t>> patch;
    // Keys are read as integers and values cut to one byte; for example, {"3": 300} gives the pair
    // (3, 44).
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        patch.emplace_back(it.key().toInt(), uint8_t(it.value().toInt()));
    HidSim::addFault(HidSim::Fault::patchedReplyTo(code, patch).always());
}

void SimControl::unplugAt(int code, int skip)
{
    HidSim::addFault(HidSim::Fault::unplugAt(code).after(skip));
}

void SimControl::clearFaults()
{
    HidSim::clearFaults();
}

void SimControl::setFrame(int microseconds)
{
    HidSim::setFrame(std::chrono::microseconds(microseconds));
}

int SimControl::requestCount(int code) const
{
    int n = 0;
    for (const auto &r : HidSim::requests()) {
        // Byte 0 of a written report is the report id.
        if (r.size() > 1 && r[1] == code)
            ++n;
    }
    return n;
}

QStringList SimControl::commands() const
{
    QStringList out;
    for (const auto &r : HidSim::requests()) {
        // Reports shorter than three bytes are left out here, whereas requestCount() counts any
        // report that has a code byte.
        if (r.size() < 3)
            continue;
        QString c = QStringLiteral("%1").arg(r[1], 2, 16, QLatin1Char('0')).toUpper();
        // Codes 0x01 and 0x1D get their next byte as a suffix, so report bytes 00 1D 05 give
        // "1D.05"; other reports give just the code, such as "2A".
        if (r[1] == 0x01 || r[1] == 0x1D)
            c += QStringLiteral(".%1").arg(r[2], 2, 16, QLatin1Char('0')).toUpper();
        out << c;
    }
    return out;
}

void SimControl::clearRequests()
{
    HidSim::clearRequests();
}

QStringList SimControl::warnings() const
{
    QMutexLocker lock(&warningMutex);
    // The list is returned by value, so warnings recorded later do not change what the caller
    // holds.
    return warningList();
}

void SimControl::clearWarnings()
{
    QMutexLocker lock(&warningMutex);
    warningList().clear();
}

void SimControl::recordIfQmlWarning(QtMsgType type, const QString &message)
{
    // Debug and info messages are ignored; any other type is recorded when its text names a qrc:/
    // resource or a .qml file.
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String(".qml"))))
        recordWarning(message);
}

void SimControl::recordWarning(const QString &message)
{
    QMutexLocker lock(&warningMutex);
    warningList().append(message);
}
