/*
 * Keeps a sequence of HID exchanges on one device, the one with a given identification text and
 * UID. read() takes the identity from identify() and the GET_CFG reply. check() compares that
 * identity with the expected one and latches sawOther on a mismatch. transfer() checks again
 * before sending whenever the guard is unconfirmed or the port has closed. It counts every request
 * that left the host.
 */
#include "devices/deviceguard.h"

#include "devices/usbcodec.h"
#include "devices/usbhidport.h"
#include "devices/usblog.h"
#include "devices/usbprotocol.h"

#include <cstring>

using namespace UsbProtocol;

QString DeviceIdentity::uidText() const
{
    return uidKnown ? ::uidText(uid) : QString();
}

DeviceGuard::DeviceGuard(UsbHidPort &port, const QString &idn, quint32 uid)
    : port(port)
    , idn(idn)
    , uid(uid)
{
}

DeviceIdentity DeviceGuard::read(UsbHidPort &port)
{
    DeviceIdentity id;
    id.idn = port.identify();
    if (!id.present())
        return id;
    const quint8 request[bufferSize] = {GET_CFG};
    quint8 reply[bufferSize];
    // Sensors and bridges both answer GET_CFG with their UID in bytes 1-4.
    if (port.transfer(request, reply) && reply[0] != 0 && reply[0] != 0xFF) {
        id.uid = readU32(reply + 1);
        id.uidKnown = true;
    }
    return id;
}

DeviceGuard::Verdict DeviceGuard::check()
{
    last = read(port);
    // confirmed is cleared before comparing, so any verdict but Same makes the next transfer check
    // again.
    confirmed = false;
    if (!last.present())
        return Absent;
    if (!last.uidKnown) {
        qCWarning(lcUsb) << "write refused: the plugged" << last.idn << "does not tell its UID";
        return Unconfirmed;
    }
    if (last.uid != uid || (!idn.isEmpty() && last.idn != idn)) {
        // sawOther is never reset, so every later transfer on this guard returns false.
        sawOther = true;
        qCWarning(lcUsb) << "write refused: plugged" << last.idn << last.uidText() << "expected" << idn
                         << ::uidText(uid);
        return Other;
    }
    confirmed = true;
    return Same;
}

void DeviceGuard::assume(const DeviceIdentity &identity)
{
    last = identity;
    confirmed = identity.present() && identity.uidKnown && identity.uid == uid
                && (idn.isEmpty() || identity.idn == idn);
}

void DeviceGuard::settle()
{
    // With nothing sent, a lost handle cannot mean a partial write, so no identity read is made.
    if (!sawOther && sent > 0 && !port.isOpen())
        check();
}

bool DeviceGuard::transfer(const quint8 *request, quint8 *reply)
{
    // A request that is not sent leaves a reply as empty as a failed exchange does.
    std::memset(reply, 0, bufferSize);
    if (sawOther)
        return false;
    if ((!confirmed || !port.isOpen()) && check() != Same)
        return false;
    const UsbHidPort::Failure failure = port.exchange(request, reply);
    // The count includes exchanges whose reply failed, since the device may still have taken the
    // request.
    if (failure != UsbHidPort::NotSent)
        ++sent;
    return failure == UsbHidPort::NoFailure;
}
