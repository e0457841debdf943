#pragma once

#include <QObject>

struct hid_device_;
typedef struct hid_device_ hid_device;

// Holds the HID device handle of the USB link to a sensor or bridge.
class UsbHidPort : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned short vendorId = 0x0483;
    static constexpr unsigned short productId = 0x5750;

    explicit UsbHidPort(QObject *parent = nullptr);

    // Initialises the HID library; false when it reports a failure.
    bool init();

private:
    hid_device *handle = nullptr;
};
