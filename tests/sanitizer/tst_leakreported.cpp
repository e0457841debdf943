// Runs only under the sanitizer build, and must be reported: it checks that
// lsan.supp hides Qt's own memory but not objects our code leaks, whether made
// in a test function or in a slot that Qt calls.
#include <QTimer>
#include <QtTest>

class TstLeakReported : public QObject
{
    Q_OBJECT
private slots:
    void leakFromTestFunction();
    void leakFromSlot();
};

void TstLeakReported::leakFromTestFunction()
{
    auto *leaked = new QTimer;
    leaked->setObjectName(QStringLiteral("leakFromTestFunction"));
}

void TstLeakReported::leakFromSlot()
{
    QTimer trigger;
    trigger.setSingleShot(true);
    bool ran = false;
    connect(&trigger, &QTimer::timeout, this, [&ran] {
        new QTimer;
        ran = true;
    });
    trigger.start(0);
    QTRY_VERIFY(ran);
}

QTEST_GUILESS_MAIN(TstLeakReported)
#include "tst_leakreported.moc"
