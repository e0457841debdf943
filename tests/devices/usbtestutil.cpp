/*
 * Records every UsbManager signal into a mutex-guarded log through direct connections, so
 * emissions from any thread land in the log at once and in emission order. Each query method takes
 * a snapshot through all() and filters it by signal name. The SimRequests helpers read the reports
 * the HID simulator received, drop the leading report-id byte, and return them as raw bytes, as
 * command codes, or as the n-th request with a given code. bytes and le32 build expected byte
 * fields to compare against those requests.
 */
#include "tests/devices/usbtestutil.h"

ManagerRecorder::ManagerRecorder(UsbManager &m)
{
    // Each name is a string literal with static storage, so the pointer the recording lambda
    // captures stays valid for the recorder's lifetime.
    record(m, &UsbManager::fCheckUsbChanged, "fCheckUsbChanged");
    record(m, &UsbManager::readyVersion, "readyVersion");
    record(m, &UsbManager::readyFlashFlag, "readyFlashFlag");
    record(m, &UsbManager::readyUID, "readyUID");
    record(m, &UsbManager::readyUTC, "readyUTC");
    record(m, &UsbManager::readyBattery, "readyBattery");
    record(m, &UsbManager::readyThbParam, "readyThbParam");
    record(m, &UsbManager::readyDevName, "readyDevName");
    record(m, &UsbManager::readyRadio, "readyRadio");
    record(m, &UsbManager::readyGPRSConfig, "readyGPRSConfig");
    record(m, &UsbManager::readyUSSDReq, "readyUSSDReq");
    record(m, &UsbManager::readyCompanyInfo, "readyCompanyInfo");
    record(m, &UsbManager::readyResetFw, "readyResetFw");
    record(m, &UsbManager::readyUpdateProgressFw, "readyUpdateProgressFw");
    record(m, &UsbManager::updateError, "updateError");
    record(m, &UsbManager::updateOk, "updateOk");
    record(m, &UsbManager::syncCmplt, "syncCmplt");
    record(m, &UsbManager::success, "success");
    record(m, &UsbManager::error, "error");
    record(m, &UsbManager::otherDevice, "otherDevice");
    record(m, &UsbManager::writeCut, "writeCut");
    record(m, &UsbManager::readIncomplete, "readIncomplete");
    record(m, &UsbManager::settingLeftOut, "settingLeftOut");
    record(m, &UsbManager::partNotRead, "partNotRead");
    record(m, &UsbManager::commandConfirmed, "commandConfirmed");
}

QVector<ManagerRecorder::Emitted> ManagerRecorder::all() const
{
    // Returns a copy taken under the lock, so callers can iterate while signals keep arriving
    // without holding the mutex.
    QMutexLocker lock(&mutex);
    return log;
}

QByteArrayList ManagerRecorder::names() const
{
    QByteArrayList out;
    for (const Emitted &e : all())
        out << e.name;
    return out;
}

QByteArrayList ManagerRecorder::results() const
{
    QByteArrayList out;
    for (const Emitted &e : all())
        if (e.name != "fCheckUsbChanged" && e.name != "commandConfirmed")
            out << e.name;
    return out;
}

QStringList ManagerRecorder::confirmed() const
{
    QStringList out;
    for (const Emitted &e : all())
        if (e.name == "commandConfirmed")
            out << e.args.value(0).toString();
    return out;
}

QVariantList ManagerRecorder::args(const QByteArray &name) const
{
    for (const Emitted &e : all())
        if (e.name == name)
            return e.args;
    return {};
}

int ManagerRecorder::count(const QByteArray &name) const
{
    // Counts over all names, so busy-flag and confirmation signals can be counted too.
    return int(names().count(name));
}

QVector<bool> ManagerRecorder::busyChanges() const
{
    QVector<bool> out;
    for (const Emitted &e : all())
        if (e.name == "fCheckUsbChanged")
            out << e.args.value(0).toBool();
    return out;
}

QVector<int> ManagerRecorder::progress() const
{
    QVector<int> out;
    for (const Emitted &e : all())
        if (e.name == "readyUpdateProgressFw")
            out << e.args.value(0).toInt();
    return out;
}

void ManagerRecorder::clear()
{
    QMutexLocker lock(&mutex);
    log.clear();
}

namespace SimRequests {

QVector<QByteArray> all()
{
    QVector<QByteArray> out;
    for (const std::vector<uint8_t> &r : HidSim::requests())
        out << QByteArray(reinterpret_cast<const char *>(r.data()) + 1, int(r.size()) - 1);
    return out;
}

QStringList commands()
{
    QStringList out;
    for (const QByteArray &r : all()) {
        const quint8 code = quint8(r.at(0));
        // The code is padded to two uppercase hex digits, for example 4 becomes "04" and 0x1d
        // becomes "1D".
        QString c = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        // Only these two codes carry a sub-code in the second byte, which is appended after a dot,
        // so the bytes 01 02 give "01.02".
        if (code == 0x01 || code == 0x1D)
            c += QStringLiteral(".%1").arg(quint8(r.at(1)), 2, 16, QLatin1Char('0')).toUpper();
        out << c;
    }
    return out;
}

QByteArray find(quint8 code, int occurrence)
{
    for (const QByteArray &r : all())
        if (quint8(r.at(0)) == code && occurrence-- == 0)
            return r;
    return {};
}

} // namespace SimRequests

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    // Each value from 0 to 255 becomes one byte.
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray le32(quint32 v)
{
    // Least significant byte first, so 0x12345678 becomes 78 56 34 12.
    return bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24 & 0xFF)});
}
