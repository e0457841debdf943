/*
 * Checks the URL interceptor that hands out rewritten copies of the Material style's QML files for
 * the software renderer. The copies must lie in a single softwarestyle-* folder under the cache
 * location and survive program starts unchanged, and their ripple and shadow must come from the
 * program's qrc:/software files. A program start is a real child process of this same test binary,
 * selected by the STYLE_CHILD variable, which prints where its copy lies and when it was written.
 */
#include "app/softwarestyle.h"

#include <QtTest>

#include <cstdio>

namespace {

QString styleDir()
{
    // Where Qt installs the Material style's QML files; the interceptor is fed URLs under this
    // folder.
    return QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath) + QStringLiteral("/QtQuick/Controls.2/Material");
}

// The file the interceptor hands out for one of the style's files.
QString copyOf(const QString &name)
{
    SoftwareStyle style;
    // A fresh SoftwareStyle each call, so any two calls agree only through what is stored on disk.
    return style.intercept(QUrl::fromLocalFile(styleDir() + QLatin1Char('/') + name), QQmlAbstractUrlInterceptor::QmlFile)
        .toLocalFile();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One start of a program: where its copy of a style file lies, and when it was written.
QStringList startOnce()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STYLE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // An empty list on timeout makes the size check fail instead of hanging the test.
    if (!child.waitForFinished(30000))
        return {};
    // The copy's path, then its modification time in milliseconds; equal lists from two starts
    // mean the second start did not rewrite the file.
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

} // namespace

// The software renderer's copies of the style's files.
class TestSoftwareStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(styleDir() + QStringLiteral("/Button.qml")))
            QSKIP("Qt Quick Controls 2's Material style is not installed");
    }

    // Copies made anew at every start are compiled anew at every start, before the first frame.
    void copiesAreKeptBetweenStarts()
    {
        const QStringList first = startOnce();
        const QStringList second = startOnce();
        QCOMPARE(first.size(), 2);
        QCOMPARE(second, first);
        QVERIFY(QFile::exists(first.at(0)));
        QCOMPARE(copyOf(QStringLiteral("Button.qml")), first.at(0));
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY2(first.at(0).startsWith(cache + QLatin1Char('/')), qPrintable(first.at(0)));
        QCOMPARE(QDir(cache).entryList({QStringLiteral("softwarestyle-*")}, QDir::Dirs).size(), 1);
    }

    void copiesHaveOurShadowAndRipple()
    {
        const QByteArray button = readAll(copyOf(QStringLiteral("Button.qml")));
        QVERIFY(button.contains("Software.Ripple {"));
        QVERIFY(button.contains("import \"qrc:/software\" as Software"));
        // Every Ripple block must be preceded by a dot, so none of the style's own unqualified
        // ones are left.
        QVERIFY(!QRegularExpression(QStringLiteral("[^.]\\bRipple\\s*\\{")).match(QString::fromUtf8(button)).hasMatch());
        const QByteArray shadow = readAll(copyOf(QStringLiteral("ElevationEffect.qml")));
        QVERIFY(!shadow.isEmpty());
        // The shadow file is replaced whole by the resource's contents.
        QCOMPARE(shadow, readAll(QStringLiteral(":/software/ElevationEffect.qml")));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Child mode: report one start's copy and exit without running the tests.
    if (qEnvironmentVariableIsSet("STYLE_CHILD")) {
        const QString copy = copyOf(QStringLiteral("Button.qml"));
        std::printf("%s\n%lld\n", qPrintable(copy), QFileInfo(copy).lastModified().toMSecsSinceEpoch());
        return 0;
    }
    TestSoftwareStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_softwarestyle.moc"
