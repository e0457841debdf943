#include "app/sysadmin.h"
#include "models/bs.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QtTest>

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString qm = QCoreApplication::applicationDirPath() + "/Language_en.qm";
        QVERIFY2(QFile::exists(qm), qPrintable(qm + " is not built"));
    }

    void cppTextSwitches_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "en" << "Internal power";
        QTest::newRow("Russian") << "ru" << "Внутреннее питание";
        QTest::newRow("English again") << "en" << "Internal power";
        QTest::newRow("missing file") << "de" << "Внутреннее питание";
        QTest::newRow("English once more") << "en" << "Internal power";
        QTest::newRow("not a language code") << "../en" << "Внутреннее питание";
        QTest::newRow("empty") << "" << "Внутреннее питание";
    }

    void cppTextSwitches()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        admin.setTranslation(language);
        QCOMPARE(Bs::powerText(0), text);
    }

private:
    QQmlEngine engine;
    SysAdmin admin{&engine};
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
