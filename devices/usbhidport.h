#pragma once

#include <QObject>
#include <QString>

struct hid_device_;
typedef struct hid_device_ hid_device;

// One request/reply exchange with the sensor or bridge on the USB port.
// Exchanges from any thread are serialised; each read waits at most a slice
// and the whole exchange ends at its deadline, so a silent device never
// blocks the caller for good.
class UsbHidPort : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned short vendorId = 0x0483;
    static constexpr unsigned short productId = 0x5750;
    static constexpr int defaultReadSliceMs = 50;
    static constexpr int defaultDeadlineMs = 1500;

    explicit UsbHidPort(QObject *parent = nullptr);
    ~UsbHidPort() override;

    // Initialises the HID library; false when it reports a failure.
    bool init();
    void usbExit();

    // Why an exchange got no reply: a silent device is still plugged in;
    // NotSent: the request never reached a device (none open, or the write failed).
    enum Failure { NoFailure, LinkFailed, NoReply, NotSent };

    // Sends the 62 request bytes and reads the reply into the caller's
    // 64-byte buffer, which is zeroed first. True when a reply arrived.
    bool usbTransfer(unsigned short vid, unsigned short pid, const quint8 *request, quint8 *reply);
    bool transfer(const quint8 *request, quint8 *reply) { return exchange(request, reply) == NoFailure; }
    Failure exchange(const quint8 *request, quint8 *reply);

    // The device's identification text; empty when it does not answer.
    QString identify();

    void setTimeouts(int readSliceMs, int deadlineMs);
    int deadlineMs() const { return deadline; }

    // Keeps the device open across exchanges until release(); a long job
    // then opens it once instead of once per exchange.
    void hold();
    void release();
    // How often the device was opened since construction.
    int openCount() const;
    // A handle is open now (held, and not closed by a failed exchange).
    bool isOpen() const;

private:
    bool openDevice();
    void closeDevice();

    hid_device *handle = nullptr;
    int holds = 0;
    int opens = 0;
    int readSlice = defaultReadSliceMs;
    int deadline = defaultDeadlineMs;
};
