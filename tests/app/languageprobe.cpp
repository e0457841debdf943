// Starts the program as main does and prints, once start-up is over, the
// texts a user meets in Qt's own file dialog and on a chart's axis; then
// switches the interface to the language given as argument and prints them
// again. Run by tst_translation under chosen locales and settings.
#include "app/startup.h"
#include "app/userdatabase.h"
#include "reports/customplotitem.h"

#include <qcustomplot.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void printTexts(QQmlApplicationEngine &engine, const char *when)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/component/ChartPanel.qml")));
    std::unique_ptr<QObject> panel(component.create());
    const auto *plot = panel ? panel->findChild<CustomPlotItem *>(QStringLiteral("plot")) : nullptr;
    std::printf("%s dialog=%s\n%s axis=%s\n", when, lookIn ? qPrintable(lookIn->text()) : "-", when,
                plot ? qPrintable(plot->customPlot()->yAxis->label()) : "-");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    const QString switchTo = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    StartupHooks hooks;
    hooks.loaded = [switchTo](QQmlApplicationEngine &engine) {
        auto *timer = new QTimer(&engine);
        timer->setInterval(20);
        // Start-up ends with the database opened after the first frame.
        QObject::connect(timer, &QTimer::timeout, &engine, [timer, &engine, switchTo] {
            if (!UserDataBase::instance()->getConnectChecked())
                return;
            timer->stop();
            printTexts(engine, "start");
            QObject *admin = engine.rootContext()->contextProperty(QStringLiteral("sysSettings")).value<QObject *>();
            QMetaObject::invokeMethod(admin, "setTranslation", Q_ARG(QString, switchTo));
            printTexts(engine, "switched");
            QCoreApplication::quit();
        });
        timer->start();
    };
    return runCorvane(argc, argv, hooks);
}
