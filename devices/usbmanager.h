#pragma once

#include <QEventLoop>
#include <QThread>
#include <QTimer>

class UsbHidPort;

// The USB link to sensors and bridges: configuration commands on the calling
// thread, the firmware upload and log download as jobs on its own thread.
class UsbManager : public QThread
{
    Q_OBJECT
    Q_PROPERTY(bool fCheckUsb READ getCheckUsb NOTIFY fCheckUsbChanged)

public:
    explicit UsbManager(QObject *parent = nullptr);
    ~UsbManager() override;

    bool getCheckUsb() const { return fCheckUsb; }

signals:
    void fCheckUsbChanged();

private:
    enum Mode { NoMode = 0 };

    UsbHidPort *port;
    QEventLoop waitLoop;
    QTimer waitTimer;
    bool fCheckUsb = true;
    int mode = NoMode;
};
