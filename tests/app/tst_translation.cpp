/*
 * Checks that switching the interface language between Russian and English changes every text the
 * program shows: C++ strings, Qt's own dialog texts, QML pages, chart axes, combo boxes and report
 * headers. It also checks that the kept translation source matches both the texts marked in the
 * code and the built .qm file. Most tests create a QQmlEngine with a SysAdmin, call
 * setTranslation, compare strings, and switch back to "ru" at the end so the next test starts in
 * Russian. The window tests load a QML root through ProgramObjects, wait until the page stack has
 * stopped moving, and walk the visible item tree with russianShown to list any Cyrillic still on
 * screen. readTs and placeholders parse .ts files for the comparison tests, and one test runs a
 * separate probe executable in a temporary home to check startup under several machine locales.
 */
#include "app/startup.h"
#include "app/sysadmin.h"
#include "app/userdatabase.h"
#include "models/bs.h"
#include "reports/customplotitem.h"
#include "reports/pdfgenerator.h"
#include "server/tripreplies.h"
#include "tests/support/consolelines.h"
#include "tests/support/hidsim/hidsim.h"
#include "tests/support/programobjects.h"
#include "tests/support/storescreendata.h"
#include "tests/support/testenv.h"

#include <qcustomplot.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Expected scan-page title and plug hint in each language; interfaceSwitches compares the header
// and hint item against these after the load and after every switch.
const QString scanTitleRu = "Поиск устройства";
const QString scanTitleEn = "Device search";
const QString plugRu = "Подключите датчик или мост к USB-порту компьютера";
const QString plugEn = "Connect a sensor or a bridge to a USB port of the computer";

// One translation entry read from a .ts file: its translated text and whether it counts as done.
struct Message {
    QString translation;
    // Set by readTs: true only when the translation element is not marked unfinished and its text
    // is not empty.
    bool finished = false;
};

// context + "|" + source -> translation
QMap<QString, Message> readTs(const QString &path)
{
    QMap<QString, Message> messages;
    QFile file(path);
    // A missing or unreadable file yields an empty map, which the callers' checks for more than
    // 100 entries then reject.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    // Only start elements matter; context and source keep the most recent name and source seen, so
    // each translation is keyed with the context and source that come before it in the file.
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The type attribute is read before readElementText, because reading the text moves
            // the reader past the element.
            const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            // QMap::insert replaces an existing key, so for a repeated context and source only the
            // last translation in the file is kept.
            messages.insert(context + '|' + source, {text, !unfinished && !text.isEmpty()});
        }
    }
    return messages;
}

// Loads one root into the program's engine; its window, or null when it did not load alone.
QQuickWindow *loadWindow(ProgramObjects &program, const QUrl &root)
{
    // The result is null if the load failed, if the engine now holds more than one root, or if the
    // single root is not a QQuickWindow.
    program.engine.load(root);
    const QList<QObject *> roots = program.engine.rootObjects();
    return roots.size() == 1 ? qobject_cast<QQuickWindow *>(roots.first()) : nullptr;
}

// Every text drawn under root (texts, and the hints of empty fields), with where it is,
// that is written in Cyrillic letters.
QStringList russianShown(QQuickItem *root)
{
    // Matches any character of the Unicode Cyrillic block, U+0400 to U+04FF.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    // An invisible or fully transparent item hides its whole subtree, so the walk stops there and
    // nothing under it is judged.
    if (!root || !root->isVisible() || root->opacity() == 0)
        return found;
    // Items without a text property give an empty string, so the placeholder text is tried next; a
    // field that already has text is judged by its text alone.
    QString text = root->property("text").toString();
    if (text.isEmpty())
        text = root->property("placeholderText").toString();
    if (text.contains(cyrillic))
        found << QString::fromLatin1(root->metaObject()->className()) + " " + root->objectName() + ": " + text;
    // Recursion follows visual children, the items actually drawn, rather than QObject children.
    for (QQuickItem *child : root->childItems())
        found << russianShown(child);
    return found;
}

// Returns the %1 to %9 markers of a text, sorted and with repeats kept, so two texts compare equal
// when they use the same markers the same number of times in any order; "%2 из %1" gives ["%1",
// "%2"].
QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression marker("%[1-9]");
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The built English translation must sit beside the test executable, since every test that
        // switches to English loads it.
        const QString qm = QCoreApplication::applicationDirPath() + "/Language_en.qm";
        QVERIFY2(QFile::exists(qm), qPrintable(qm + " is not built"));
        // The Quick Controls style has to be chosen before any QML control is created, so it is
        // set once here for all tests.
        QQuickStyle::setStyle("Material");
        // Registers the program's QML types so the roots and components created below can resolve
        // them.
        registerQmlTypes();
    }

    // Our texts and Qt's own (the file dialogs') follow the language; one
    // that cannot be loaded leaves both Russian and says so.
    void cppTextSwitches_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("qtText");
        QTest::addColumn<bool>("shown");
        // Rows run in order and each ends back in Russian; the valid rows between the refused ones
        // show that a refused code leaves Russian and does not block the next switch.
        QTest::newRow("English") << "en" << "Internal power" << "Look in:" << true;
        QTest::newRow("Russian") << "ru" << "Внутреннее питание" << "Перейти к:" << true;
        QTest::newRow("English again") << "en" << "Internal power" << "Look in:" << true;
        // A code with no translation file, a path-like code and an empty code are all refused:
        // setTranslation returns false and both the program's text and Qt's text stay Russian.
        QTest::newRow("missing file") << "de" << "Внутреннее питание" << "Перейти к:" << false;
        QTest::newRow("English once more") << "en" << "Internal power" << "Look in:" << true;
        QTest::newRow("not a language code") << "../en" << "Внутреннее питание" << "Перейти к:" << false;
        QTest::newRow("empty") << "" << "Внутреннее питание" << "Перейти к:" << false;
    }

    void cppTextSwitches()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, qtText);
        QFETCH(bool, shown);
        QQmlEngine engine;
        SysAdmin admin(&engine);
        UncategorisedLines console;
        QCOMPARE(admin.setTranslation(language), shown);
        // No console line may appear during the switch, whether it succeeds or is refused.
        QCOMPARE(console.seen(), QStringList());
        // Bs::powerText comes from the program's translation, and the QFileDialog text from Qt's
        // own, so both catalogues are checked after each switch.
        QCOMPARE(Bs::powerText(0), text);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), qtText);
        // uiLanguage follows only a successful switch; after a refused one the engine reports
        // "ru".
        QCOMPARE(engine.uiLanguage(), shown ? language : QString("ru"));
        // Translations affect the whole application, so switching back here keeps the next row and
        // the next test in Russian.
        admin.setTranslation("ru");
    }

    // A text that a reply parser writes into a record is in the language of the interface.
    void replyTextsSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("unset");
        QTest::newRow("English") << "en" << "Not set";
        QTest::newRow("Russian") << "ru" << "Не задана";
    }

    void replyTextsSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QString, unset);
        QQmlEngine engine;
        SysAdmin admin(&engine);
        QVERIFY(admin.setTranslation(language));
        QVector<TripRecord> rows;
        // One client with an empty client_cid and no data becomes one record whose chosenClient
        // holds the unset-client text, so the parser must look that text up in the language active
        // when it runs.
        QVERIFY(parseSupTripBsTable(QJsonDocument::fromJson(R"([{"client": {"client_cid": "", "data": []}}])"), rows, 0));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().chosenClient, unset);
        admin.setTranslation("ru");
    }

    // The program's own executable starts the full edition, which finds the
    // translation beside it: its log-in page speaks English.
    void fullEditionSpeaksEnglish()
    {
        ProgramObjects program;
        program.settings.setLanguage("en");
        UserDataBase::instance()->connectToDB();
        // Collects warnings from here on; the test fails at the end if any was caught during
        // loading, log-in or the charts page.
        TestEnv::WarningCatcher catcher;
        // argv is built from writable char arrays as main receives it; rootFromArguments picks the
        // QML root from the "--full" flag.
        char name[] = "corvane";
        char full[] = "--full";
        char *argv[] = {name, full, nullptr};
        QQuickWindow *window = loadWindow(program, QUrl(rootFromArguments(2, argv)));
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString("mainViewer"));
        QObject *stack = window->findChild<QObject *>("stack");
        QVERIFY(stack);
        // The first page may still be moving in; texts are checked only once the stack is no
        // longer busy.
        QTRY_VERIFY(!stack->property("busy").toBool());
        QStringList russian = russianShown(window->contentItem());
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join('\n')));

        // The main page: the sensor cards with their readings and units, the charts.
        installDatabaseJobs(UserDataBase::instance());
        // Stored screen data gives the charts page sensor cards to show; the test later waits for
        // exactly three of them.
        QVERIFY(StoreScreenData::fill(UserDataBase::instance()->database()));
        auto *login = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(login);
        // The login and password are typed into the page's fields, and logIn is invoked on the
        // page as its button would.
        login->findChild<QObject *>("login")->setProperty("text", "qarnel");
        login->findChild<QObject *>("password")->setProperty("text", "quillbert");
        QVERIFY(QMetaObject::invokeMethod(login, "logIn"));
        // The stack moves to the charts page only after a successful log-in, so this also proves
        // the log-in worked.
        QTRY_COMPARE(stack->property("currentItem").value<QObject *>()->objectName(), QString("NAME_CHARTS"));
        auto *charts = stack->property("currentItem").value<QQuickItem *>();
        // The charts page fills itself asynchronously, so it gets ten seconds instead of the
        // default five.
        QTRY_VERIFY_WITH_TIMEOUT(!charts->property("busy").toBool(), 10000);
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTRY_VERIFY(charts->findChild<QObject *>("cardList")->property("count").toInt() == 3);
        // The sensors' names are the users' own; nothing else stays Russian.
        russian.clear();
        // The cards show sensor names stored in the database, which are Russian; a line ending in
        // one of those three names is dropped before the check.
        for (const QString &shown : russianShown(window->contentItem())) {
            if (!QRegularExpression(": (Камера 1|Камера 2|Склад)$").match(shown).hasMatch())
                russian << shown;
        }
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join('\n')));
        QVERIFY2(catcher.warnings().isEmpty(), qPrintable(catcher.warnings().join('\n')));
        // Closing the window and resetting both the stored language and the loaded translation to
        // Russian keep later tests from starting in English.
        window->close();
        program.settings.setLanguage("ru");
        program.sysAdmin.setTranslation("ru");
    }

    void interfaceSwitches_data()
    {
        // The language written to settings before the window loads; the window must come up in it
        // without any switch.
        QTest::addColumn<QString>("stored");
        QTest::newRow("stored Russian") << "ru";
        QTest::newRow("stored English") << "en";
    }

    void interfaceSwitches()
    {
        QFETCH(QString, stored);
        ProgramObjects program;
        program.settings.setLanguage(stored);
        UserDataBase::instance()->connectToDB();
        TestEnv::WarningCatcher catcher;
        // The lite root is loaded; the header's page title and the item named scanTitle are the
        // texts compared below.
        QQuickWindow *window = loadWindow(program, QUrl("qrc:/mainLite.qml"));
        QVERIFY(window);
        QObject *header = window->property("header").value<QObject *>();
        QObject *plug = window->findChild<QObject *>("scanTitle");
        QVERIFY(header && plug);

        // The stored language holds from the start.
        const bool english = stored == "en";
        QCOMPARE(header->property("pageTitle").toString(), english ? scanTitleEn : scanTitleRu);
        QCOMPARE(plug->property("text").toString(), english ? plugEn : plugRu);
        QCOMPARE(Bs::powerText(1), english ? QString("External power") : QString("Внешнее питание"));

        // Alternating switches, each language twice, check that every switch takes effect in both
        // directions in QML bindings and in C++ texts alike.
        for (const QString &language : QStringList{"en", "ru", "en", "ru"}) {
            program.sysAdmin.setTranslation(language);
            const bool en = language == QLatin1String("en");
            QCOMPARE(header->property("pageTitle").toString(), en ? scanTitleEn : scanTitleRu);
            QCOMPARE(plug->property("text").toString(), en ? plugEn : plugRu);
            QCOMPARE(Bs::powerText(1), en ? QString("External power") : QString("Внешнее питание"));
        }
        QVERIFY2(catcher.warnings().isEmpty(), qPrintable(catcher.warnings().join('\n')));
        // The loop ends on "ru", so the loaded translation is already Russian and only the stored
        // setting has to be put back.
        program.settings.setLanguage("ru");
    }

    // Every screen of the USB edition, with a sensor's log read and a bridge, says everything in English.
    void usbEditionSpeaksEnglish()
    {
        // Resetting the HID simulator first ensures no device from an earlier test is still
        // attached.
        HidSim::reset();
        HidSim::Device sensor = HidSim::makeSensor("ZRX1");
        std::vector<HidSim::LogSlot> ring;
        // Twelve log slots with first fields 300 apart; slots 4 to 6 get 9 as their first value
        // and the rest 5, and the download later must yield exactly these 12 rows.
        for (uint32_t i = 0; i < 12; ++i)
            ring.push_back({1767225600 + i * 300, {i >= 4 && i <= 6 ? int8_t(9) : int8_t(5), 0}, {50, 0}, {99, 0}, 150});
        HidSim::writeRing(sensor, ring);
        // The sensor is attached before the window loads, and the first wait below expects the
        // sensor page.
        HidSim::attach(sensor);

        ProgramObjects program;
        program.settings.setLanguage("en");
        installDatabaseJobs(UserDataBase::instance());
        UserDataBase::instance()->connectToDB();
        TestEnv::WarningCatcher catcher;
        QQuickWindow *window = loadWindow(program, QUrl("qrc:/mainLite.qml"));
        QVERIFY(window);
        QObject *stack = window->findChild<QObject *>("stack");
        QVERIFY(stack);
        // Reads the stack's top page on each call, because the page object changes with every
        // navigation.
        const auto current = [stack] { return stack->property("currentItem").value<QQuickItem *>(); };
        // A page counts as settled when it is on top with the expected objectName and the stack is
        // not animating.
        const auto settled = [&](const QString &page) {
            return current() && current()->objectName() == page && !stack->property("busy").toBool();
        };
        // Gives an empty string for a screen with no Cyrillic, otherwise the screen's name
        // followed by the offending lines; the empty strings are removed before the final check.
        const auto checkScreen = [window](const QString &where) {
            const QStringList russian = russianShown(window->contentItem());
            return russian.isEmpty() ? QString() : where + ":\n" + russian.join('\n');
        };
        // Problems from every screen are gathered and reported together, so one failing run lists
        // all untranslated screens at once.
        QStringList problems;

        QTRY_VERIFY(settled("NAME_USB_SENSOR"));
        // Each screen is checked only after its page reports the device's answer, so texts filled
        // in from the reply are on screen too.
        QTRY_VERIFY(current()->property("answered").toBool());
        problems << checkScreen("sensor");

        // The log page is opened for the sensor being shown, by passing that page's idn to the
        // window's openLog.
        QMetaObject::invokeMethod(window, "openLog", Q_ARG(QVariant, current()->property("idn")));
        QTRY_VERIFY(settled("NAME_USB_LOG"));
        QTRY_VERIFY(current()->property("answered").toBool());
        problems << checkScreen("log before download");
        QMetaObject::invokeMethod(current(), "download");
        // Reading the simulated log may take longer than the default timeout, so it gets ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(current()->property("loaded").toBool(), 10000);
        QCOMPARE(current()->property("rows").toList().size(), 12);
        QObject *tabs = current()->findChild<QObject *>("tabs");
        QVERIFY(tabs);
        // Each of the three tabs is shown in turn; processEvents lets the newly shown tab create
        // and lay out its items before they are walked.
        for (int tab : {0, 1, 2}) {
            tabs->setProperty("currentIndex", tab);
            QCoreApplication::processEvents();
            problems << checkScreen("log tab " + QString::number(tab));
        }

        QMetaObject::invokeMethod(window, "goHome");
        // After going home, attaching a bridge must bring up the bridge page.
        HidSim::attach(HidSim::makeBridge());
        QTRY_VERIFY(settled("NAME_USB_BRIDGE"));
        QTRY_VERIFY(current()->property("answered").toBool());
        problems << checkScreen("bridge");
        QObject *resetDialog = current()->findChild<QObject *>("resetDialog");
        QVERIFY(resetDialog);
        // The reset dialog is opened so that its question is on screen for the check, then closed
        // again before leaving the page.
        QMetaObject::invokeMethod(resetDialog, "open");
        QTRY_VERIFY(resetDialog->property("opened").toBool());
        problems << checkScreen("bridge reset question");
        QMetaObject::invokeMethod(resetDialog, "close");

        QMetaObject::invokeMethod(window, "goHome");
        // With no device attached, the program must fall back to the scan page.
        HidSim::detach();
        QTRY_VERIFY(settled("NAME_USB_SCAN"));
        problems << checkScreen("scan");
        QMetaObject::invokeMethod(window, "openUpdates");
        QTRY_VERIFY(settled("NAME_UPDATE"));
        problems << checkScreen("updates");

        // Screens without Cyrillic added empty strings; removing them leaves only real problems.
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY2(catcher.warnings().isEmpty(), qPrintable(catcher.warnings().join('\n')));
        program.settings.setLanguage("ru");
        HidSim::reset();
    }

    // Started as main starts it, the program shows Qt's file dialog and the
    // chart axes in the interface's language whatever the machine's locale, and
    // both follow a switch on the system page.
    void startupFollowsInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("switchTo");
        QTest::addColumn<QStringList>("expected");
        // Each expected line pairs a label with what the probe printed: the file dialog's "Look
        // in:" text and the chart axis title, first at start and then after switching to switchTo.
        const QStringList russian{"start dialog=Перейти к:", "start axis=Температура, °C",
                                  "switched dialog=Look in:", "switched axis=Temperature, °C"};
        const QStringList english{"start dialog=Look in:", "start axis=Temperature, °C",
                                  "switched dialog=Перейти к:", "switched axis=Температура, °C"};
        // Without a stored language key the program starts in Russian whatever the locale, even an
        // English one; the switch to English then changes both texts.
        QTest::newRow("C locale, no language key") << "C.UTF-8" << QString() << "en" << russian;
        QTest::newRow("C locale, Russian") << "C.UTF-8" << "ru" << "en" << russian;
        QTest::newRow("English locale, no language key") << "en_US.UTF-8" << QString() << "en" << russian;
        // A stored English wins over a Russian machine locale, and the switch back to Russian
        // changes both texts again.
        QTest::newRow("Russian locale, English") << "ru_RU.UTF-8" << "en" << "ru" << english;
        QTest::newRow("C locale, English") << "C.UTF-8" << "en" << "ru" << english;
    }

    void startupFollowsInterfaceLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, switchTo);
        QFETCH(QStringList, expected);
        // A temporary home keeps the probe away from the real user's settings and documents.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("home/Documents/Velmora") && QDir(dir.path()).mkpath("public"));
        // The settings file is written only when the row stores a language; its group name escapes
        // spaces as %20, the form QSettings uses in INI files.
        if (!stored.isEmpty()) {
            QFile ini(dir.filePath("home/Documents/Velmora/VelmoraCS.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Velmora%20Corvane%20Software]\nLanguage=" + stored.toLatin1() + "\n");
        }
        // HOME, the XDG folders and the public documents folder all point into the temporary
        // directory, so every path the probe touches is fresh.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
        env.insert("CORVANE_PUBLIC_DOCUMENTS", dir.filePath("public"));
        // LANG and LC_ALL set the row's machine locale; LANGUAGE is removed so no language list
        // inherited from the test's environment takes part.
        env.insert("LANG", locale);
        env.insert("LC_ALL", locale);
        env.remove("LANGUAGE");
        QProcess probe;
        probe.setProcessEnvironment(env);
        // Beside the translation, like the program.
        probe.start(CORVANE_LANGUAGE_PROBE, {switchTo});
        // The probe gets one minute; a crash, a non-zero exit or a timeout fails the test with the
        // probe's standard error.
        QVERIFY(probe.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(err));
        // Output lines are compared in order, with empty lines dropped.
        const QStringList shown = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(shown, expected);
    }

    // The chart draws its axis title itself: it follows the language too.
    void chartAxisTitleSwitches()
    {
        QQmlEngine engine;
        SysAdmin admin(&engine);
        QQmlComponent component(&engine, QUrl("qrc:/component/ChartPanel.qml"));
        QScopedPointer<QObject> panel(component.create());
        QVERIFY2(panel, qPrintable(component.errorString()));
        // The label is read from the QCustomPlot y axis itself rather than from any QML property.
        auto *plot = panel->findChild<CustomPlotItem *>("plot");
        QVERIFY(plot);
        // The panel starts in Russian because every test leaves the translation at "ru".
        QCOMPARE(plot->customPlot()->yAxis->label(), QString("Температура, °C"));
        admin.setTranslation("en");
        QCOMPARE(plot->customPlot()->yAxis->label(), QString("Temperature, °C"));
        admin.setTranslation("ru");
        QCOMPARE(plot->customPlot()->yAxis->label(), QString("Температура, °C"));
    }

    // Region and power lists show translated texts but hand the device link its own.
    void listShowsTranslationKeepsSource()
    {
        QQmlEngine engine;
        SysAdmin admin(&engine);
        QQmlComponent component(&engine);
        // An inline QML document builds a LabeledCombo over the POWERS list, with trContext naming
        // the translation context those texts belong to.
        component.setData("import QtQuick 2.15\n"
                          "import \"qrc:/component\"\n"
                          "import \"qrc:/functions/DefinesString.js\" as Defines\n"
                          "LabeledCombo { model: Defines.POWERS; trContext: \"DefinesString\" }\n",
                          QUrl("qrc:/test.qml"));
        QScopedPointer<QObject> list(component.create());
        QVERIFY2(list, qPrintable(component.errorString()));
        // The entry is selected by its Russian source text, the value the list stores.
        QVERIFY(QMetaObject::invokeMethod(list.data(), "select", Q_ARG(QVariant, "высокая")));
        QObject *combo = nullptr;
        // The inner combo box is found by class name among all descendants; if several match, the
        // last one is kept.
        for (QObject *child : list->findChildren<QObject *>()) {
            if (child->inherits("QQuickComboBox"))
                combo = child;
        }
        QVERIFY(combo);
        QCOMPARE(combo->property("displayText").toString(), QString("высокая"));
        // After the switch the combo displays the English text while the list's currentText stays
        // the Russian source, the value handed on to the device link.
        admin.setTranslation("en");
        QCOMPARE(combo->property("displayText").toString(), QString("high"));
        QCOMPARE(list->property("currentText").toString(), QString("высокая"));
        admin.setTranslation("ru");
        QCOMPARE(combo->property("displayText").toString(), QString("высокая"));
    }

    // The report's column titles speak one alphabet: no Cyrillic "Т" beside a Latin "T" in English.
    void pdfTitlesSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("English") << "en" << QStringList{"T min, °C", "T max, °C", "T mean, °C", "H mean, %"};
        // The Russian titles start with a Cyrillic "Т", the English ones with a Latin "T"; the two
        // look alike but compare differently.
        QTest::newRow("Russian") << "ru" << QStringList{"Т min, °C", "Т max, °C", "Т ср, °C", "H ср, %"};
    }

    void pdfTitlesSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        QQmlEngine engine;
        SysAdmin admin(&engine);
        admin.setTranslation(language);
        // An empty argument is given; one sensor table and one excursion table with a single
        // default record are enough to produce the column headers.
        PdfGenerator pdf{QString()};
        pdf.addSensorTable({});
        pdf.addTempExcursions({ReportLineRecord()}, {});
        // Switching back before htmlText shows that the headers take the language active when the
        // tables were added, not when the HTML is read.
        admin.setTranslation("ru");
        const QString html = pdf.htmlText();
        for (const QString &title : titles)
            QVERIFY2(html.contains("<th align=left>" + title + "</th>"), qPrintable(title + "\n" + html));
        // In English the whole HTML must be free of Cyrillic, which catches a look-alike Cyrillic
        // letter in any title.
        if (language == "en")
            QVERIFY2(!html.contains(QRegularExpression("[\\x{0400}-\\x{04FF}]")), qPrintable(html));
    }

    // Every text marked in the code is in the kept translation, finished, with its placeholders.
    void everyMarkedTextIsTranslated()
    {
        QTemporaryDir dir;
        const QString fresh = dir.filePath("fresh.ts");
        QProcess lupdate;
        lupdate.setWorkingDirectory(CORVANE_SOURCE_DIR);
        // lupdate scans the source folders into a fresh .ts with Russian as source, English as
        // target and no location lines, so the fresh file holds only the texts marked in the code
        // now.
        lupdate.start(CORVANE_LUPDATE, {"-I", CORVANE_SOURCE_DIR, "-locations", "none", "-source-language", "ru_RU",
                                        "-target-language", "en_US", "app", "models", "devices", "reports", "server",
                                        "qml", "-ts", fresh});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const QMap<QString, Message> marked = readTs(fresh);
        const QMap<QString, Message> kept = readTs(CORVANE_SOURCE_DIR "/app/translations/Language_en.ts");
        // More than 100 entries guards against an empty or unread file letting every loop below
        // pass.
        QVERIFY(marked.size() > 100);
        QStringList problems;
        for (auto it = marked.cbegin(); it != marked.cend(); ++it) {
            // A key missing from the kept file gives a default Message, which is unfinished, so it
            // is reported as not translated.
            const Message m = kept.value(it.key());
            // For a finished entry, the source after the first '|' and the translation must carry
            // the same placeholders, so no argument is lost or added in English.
            if (!m.finished)
                problems << "not translated: " + it.key();
            else if (placeholders(m.translation) != placeholders(it.key().section('|', 1)))
                problems << "placeholders differ: " + it.key() + " -> " + m.translation;
        }
        // The reverse pass reports kept entries the code no longer marks, so stale translations
        // must be removed from the kept file too.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (!marked.contains(it.key()))
                problems << "no longer in the code: " + it.key();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // What the program loads says each kept translation: a message the file holds in a form
    // that lrelease reads otherwise (two texts in one, after a merge) would stay Russian.
    void everyKeptTranslationIsBuilt()
    {
        QTranslator built;
        // The .qm built beside the test executable is the file the program loads at run time.
        QVERIFY(built.load(QCoreApplication::applicationDirPath() + "/Language_en.qm"));
        const QMap<QString, Message> kept = readTs(CORVANE_SOURCE_DIR "/app/translations/Language_en.ts");
        QVERIFY(kept.size() > 100);
        QStringList lost;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            // The context is the text before the first '|' and the source everything after it;
            // both go to translate as UTF-8 bytes.
            const QByteArray context = it.key().section('|', 0, 0).toUtf8();
            const QByteArray source = it.key().section('|', 1).toUtf8();
            // Only finished entries are checked; translate returns an empty string for a message
            // it lacks, which never equals a finished, non-empty translation.
            if (it->finished && built.translate(context.constData(), source.constData()) != it->translation)
                lost << it.key();
        }
        QVERIFY2(lost.isEmpty(), qPrintable("not in the built translation:\n" + lost.join('\n')));
    }
};

// QTEST_MAIN supplies the application object that the windows and QML in these tests need.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
