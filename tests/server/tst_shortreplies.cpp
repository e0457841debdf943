// Ping, mailed and saved reports, the delivery-point choice and the car answers.
#include "platform/platform.h"
#include "server/reportpdf.h"
#include "server/shortreplies.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

// Tests the parsers for short server replies and the saving of report pdfs, calling the free
// functions directly without any network.
class TstShortReplies : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ping_data();
    void ping();
    void mailResult_data();
    void mailResult();
    void setClientAuto_data();
    void setClientAuto();
    void setClientAutoNeedsAnObject_data();
    void setClientAutoNeedsAnObject();
    void saveChoice_data();
    void saveChoice();
    void carAnswers_data();
    void carAnswers();
    void reportFileName_data();
    void reportFileName();
    void longReportNameIsShortenedAndSaved_data();
    void longReportNameIsShortenedAndSaved();
    void savedReportOverwritesAndOpensAfterTheWrite();
    void unsavedReportIsNeitherReportedNorOpened_data();
    void unsavedReportIsNeitherReportedNorOpened();
};

// Runs after every test function. The openers set below capture locals by reference, so clearing
// the hook keeps a later call from touching a finished test's stack.
void TstShortReplies::cleanup()
{
    Platform::setFileOpener({});
}

// firstMeas has its spaces turned into 'T'. timeZoneOffset counts hours and is stored in seconds,
// rounded, so 5.5 becomes 6 and then 21600. A missing, null, text or out-of-range offset gives
// 10800. Inside an object a missing firstMeas gives an empty string, while a non-object leaves
// both outputs as they were.
void TstShortReplies::ping_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("offset");

    // Before each row the date is "kept" and the offset 1.
    QTest::newRow("two hours") << QByteArray(R"({"firstMeas": "2019-05-01 12:00:00", "timeZoneOffset": 2})")
                               << "2019-05-01T12:00:00" << 7200;
    QTest::newRow("zero") << QByteArray(R"({"firstMeas": "a b c", "timeZoneOffset": 0})") << "aTbTc" << 0;
    QTest::newRow("negative") << QByteArray(R"({"timeZoneOffset": -5})") << "" << -18000;
    QTest::newRow("fractional hours round") << QByteArray(R"({"timeZoneOffset": 5.5})") << "" << 21600;
    QTest::newRow("absent") << QByteArray(R"({"firstMeas": "x"})") << "x" << 10800;
    QTest::newRow("null") << QByteArray(R"({"timeZoneOffset": null})") << "" << 10800;
    QTest::newRow("text") << QByteArray(R"({"timeZoneOffset": "3"})") << "" << 10800;
    // 1000000 hours times 3600 exceeds a 32-bit int, so the value falls back to the default
    // instead of overflowing.
    QTest::newRow("too large for seconds") << QByteArray(R"({"timeZoneOffset": 1000000})") << "" << 10800;
    QTest::newRow("array") << QByteArray("[1, 2]") << "kept" << 1;
    QTest::newRow("not JSON") << QByteArray("<html>") << "kept" << 1;
    QTest::newRow("empty") << QByteArray() << "kept" << 1;
}

void TstShortReplies::ping()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, date);
    QFETCH(int, offset);
    QString firstMeas = QStringLiteral("kept");
    int zone = 1;
    // QJsonDocument::fromJson returns a null document for invalid or empty input, and that is what
    // the last rows pass in.
    parsePing(QJsonDocument::fromJson(body), firstMeas, zone);
    QCOMPARE(firstMeas, date);
    QCOMPARE(zone, offset);
}

// The body is a status code, and a trailing line end is tolerated. An empty body or any unknown
// content gives the same message as code 2.
void TstShortReplies::mailResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("sent") << QByteArray("1") << "Отчёт отправлен на почту";
    QTest::newRow("sent, line end") << QByteArray("1\n") << "Отчёт отправлен на почту";
    QTest::newRow("failed") << QByteArray("2") << "Ошибка отправки";
    QTest::newRow("no address") << QByteArray("3") << "Отсутствует eMail адрес получателя";
    QTest::newRow("empty") << QByteArray() << "Ошибка отправки";
    QTest::newRow("text") << QByteArray("{\"a\":1}") << "Ошибка отправки";
}

void TstShortReplies::mailResult()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QCOMPARE(reportMailResult(body), message);
}

// A cid may come as a number or numeric text ("9" becomes 9). A missing address becomes an empty
// string, so the three lists stay aligned by index. A client value that is not an array gives
// empty lists while err and hash are still read.
void TstShortReplies::setClientAuto_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QVector<qint32>>("cid");
    QTest::addColumn<QStringList>("client");
    QTest::addColumn<QStringList>("address");

    QTest::newRow("two candidates")
        << QByteArray(R"({"err": "", "hash": "h1", "client": [{"cid": 4, "client": "A", "address": "Street 1"},
                                                              {"cid": "9", "client": "B"}]})")
        << "" << "h1" << QVector<qint32>{4, 9} << QStringList{"A", "B"} << QStringList{"Street 1", ""};
    QTest::newRow("no client list") << QByteArray(R"({"err": "none found", "hash": "h2"})") << "none found" << "h2"
                                    << QVector<qint32>{} << QStringList{} << QStringList{};
    QTest::newRow("client not a list") << QByteArray(R"({"hash": "h3", "client": {"cid": 1}})") << "" << "h3"
                                       << QVector<qint32>{} << QStringList{} << QStringList{};
    QTest::newRow("not JSON") << QByteArray("oops") << "" << "" << QVector<qint32>{} << QStringList{} << QStringList{};
    QTest::newRow("array") << QByteArray("[{\"cid\": 1}]") << "" << "" << QVector<qint32>{} << QStringList{}
                           << QStringList{};
}

void TstShortReplies::setClientAutoNeedsAnObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::newRow("object") << QByteArray("{}") << true;
    QTest::newRow("not JSON") << QByteArray("oops") << false;
    QTest::newRow("array") << QByteArray("[{\"cid\": 1}]") << false;
}

// The old contents of the lists must be cleared on every input, even one that is refused. The
// return value is true only for a JSON object.
void TstShortReplies::setClientAutoNeedsAnObject()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    ClientChoiceRecord choice;
    choice.cid = {1};
    choice.client = {QStringLiteral("old")};
    choice.address = {QStringLiteral("old")};
    QCOMPARE(parseSetClientAuto(QJsonDocument::fromJson(body), choice), usable);
    QVERIFY(choice.cid.isEmpty() && choice.client.isEmpty() && choice.address.isEmpty());
}

void TstShortReplies::setClientAuto()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, err);
    QFETCH(QString, hash);
    QFETCH(QVector<qint32>, cid);
    QFETCH(QStringList, client);
    QFETCH(QStringList, address);
    ClientChoiceRecord choice;
    parseSetClientAuto(QJsonDocument::fromJson(body), choice);
    QCOMPARE(choice.err, err);
    QCOMPARE(choice.hash, hash);
    QCOMPARE(choice.cid, cid);
    // The QVector<QString> fields are turned into QStringList to match the column type.
    QCOMPARE(QStringList(choice.client.toList()), client);
    QCOMPARE(QStringList(choice.address.toList()), address);
}

// The err field is copied into the result, and an object without one gives an empty string. A
// non-object returns false and leaves the result untouched.
void TstShortReplies::saveChoice_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("message");
    QTest::newRow("message") << QByteArray(R"({"err": "saved"})") << true << "saved";
    QTest::newRow("empty object") << QByteArray("{}") << true << "";
    // Not an answer to a saved choice: the caller reports a failed request.
    QTest::newRow("array") << QByteArray("[]") << false << "unchanged";
    QTest::newRow("not JSON") << QByteArray("x") << false << "unchanged";
}

void TstShortReplies::saveChoice()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(QString, message);
    QString result = QStringLiteral("unchanged");
    QCOMPARE(parseSaveChoice(QJsonDocument::fromJson(body), result), usable);
    QCOMPARE(result, message);
}

// parseCarResult needs a nonzero id, as a number or as numeric text, and no non-empty error. An
// "error", an "errors" list, or "message" with "status" means Refused, and a non-object means
// Malformed. parseCarDelete accepts any object without an error and any empty array, refuses a
// non-empty array, and treats a null document as Malformed.
void TstShortReplies::carAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("deleted");
    const int done = int(ReplyStatus::Done), refused = int(ReplyStatus::Refused), bad = int(ReplyStatus::Malformed);
    // An object that names no error counts as an empty list for the delete answer.
    QTest::newRow("id 12") << QByteArray(R"({"id": 12, "number": "A1"})") << done << done;
    QTest::newRow("id 0") << QByteArray(R"({"id": 0})") << refused << done;
    QTest::newRow("id as text") << QByteArray(R"({"id": "12"})") << done << done;
    QTest::newRow("no id") << QByteArray("{}") << refused << done;
    QTest::newRow("error with an id") << QByteArray(R"({"id": 12, "error": "number taken"})") << refused << refused;
    QTest::newRow("errors list") << QByteArray(R"({"errors": [{"field": "number"}]})") << refused << refused;
    QTest::newRow("error message and status")
        << QByteArray(R"({"name": "Not Found", "message": "no car 5", "status": 404})") << refused << refused;
    QTest::newRow("empty error") << QByteArray(R"({"id": 3, "error": ""})") << done << done;
    QTest::newRow("empty array") << QByteArray("[]") << bad << done;
    QTest::newRow("array with an element") << QByteArray("[1]") << bad << refused;
    QTest::newRow("not JSON") << QByteArray("x") << bad << bad;
    QTest::newRow("empty body") << QByteArray() << bad << bad;
}

void TstShortReplies::carAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, stored);
    QFETCH(int, deleted);
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    QCOMPARE(int(parseCarResult(doc)), stored);
    QCOMPARE(int(parseCarDelete(doc)), deleted);
}

// The name comes from the filename parameter, either quoted or running up to the next ';'. Folders
// are stripped for both '/' and '\', and ':', '*' and '?' become '_'. An empty result, "..", or a
// missing name gives report.pdf. The suffix check ignores case. maxBytes caps the UTF-8 length of
// the whole name.
void TstShortReplies::reportFileName_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxBytes");
    QTest::newRow("quoted") << QByteArray(R"(attachment; filename="trip.pdf")") << "trip.pdf" << 255;
    QTest::newRow("quoted, more after") << QByteArray(R"(attachment; filename="trip 5.pdf"; size=10)") << "trip 5.pdf" << 255;
    QTest::newRow("unquoted") << QByteArray("attachment; filename=trip.pdf; size=10") << "trip.pdf" << 255;
    QTest::newRow("cyrillic") << QByteArray("attachment; filename=\"рейс.pdf\"") << "рейс.pdf" << 255;
    // Only the last path part survives, and its leading dot is kept.
    QTest::newRow("climbing out") << QByteArray(R"(attachment; filename="../../.bashrc.pdf")") << ".bashrc.pdf" << 255;
    QTest::newRow("absolute") << QByteArray(R"(attachment; filename="/etc/x.pdf")") << "x.pdf" << 255;
    QTest::newRow("windows folders") << QByteArray(R"(attachment; filename="C:\Users\x\y.pdf")") << "y.pdf" << 255;
    QTest::newRow("dots only") << QByteArray(R"(attachment; filename="..")") << "report.pdf" << 255;
    QTest::newRow("ends in a folder") << QByteArray(R"(attachment; filename="a/")") << "report.pdf" << 255;
    QTest::newRow("not a pdf") << QByteArray(R"(attachment; filename="run.desktop")") << "run.desktop.pdf" << 255;
    QTest::newRow("upper-case suffix") << QByteArray(R"(attachment; filename="T.PDF")") << "T.PDF" << 255;
    QTest::newRow("refused characters") << QByteArray("attachment; filename=\"a:b*?.pdf\"") << "a_b__.pdf" << 255;
    QTest::newRow("unclosed quote") << QByteArray(R"(attachment; filename="trip.pdf)") << "trip.pdf" << 255;
    QTest::newRow("no name") << QByteArray("attachment") << "report.pdf" << 255;
    QTest::newRow("no header") << QByteArray() << "report.pdf" << 255;
    // 20 bytes minus 4 for ".pdf" leaves 16 stem bytes, so the stem is cut to the first 16
    // letters.
    QTest::newRow("too long, cut before .pdf")
        << QByteArray(R"(attachment; filename="abcdefghijklmnopqrstuvwxyz.pdf")") << "abcdefghijklmnop.pdf" << 20;
    // Each 'ё' is two UTF-8 bytes. 15 minus 4 leaves 11 bytes, which hold 5 whole letters, not 5
    // and a half.
    QTest::newRow("cut on a character boundary")
        << QByteArray("attachment; filename=\"ёёёёёёёёёё.pdf\"") << "ёёёёё.pdf" << 15;
    // 12 minus 4 leaves "abc.....". Its trailing dots are then dropped, which leaves "abc".
    QTest::newRow("cut ending in dots") << QByteArray(R"(attachment; filename="abc.........xyz.pdf")")
                                        << "abc.pdf" << 12;
    QTest::newRow("cut, upper-case suffix kept") << QByteArray(R"(attachment; filename="ABCDEFGHIJ.PDF")")
                                                 << "ABCDEF.PDF" << 10;
    // A name without the suffix has ".pdf" added, and the stem is cut to 12 minus 4, which is 8
    // bytes.
    QTest::newRow("cut, suffix added") << QByteArray(R"(attachment; filename="abcdefghijklmnop")")
                                       << "abcdefgh.pdf" << 12;
    QTest::newRow("fits exactly") << QByteArray(R"(attachment; filename="abcdefgh.pdf")") << "abcdefgh.pdf" << 12;
}

void TstShortReplies::reportFileName()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, name);
    QFETCH(int, maxBytes);
    // The leading :: reaches the free function, which the test slot of the same name would
    // otherwise hide.
    QCOMPARE(::reportFileName(header, maxBytes), name);
}

void TstShortReplies::longReportNameIsShortenedAndSaved_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("suffix");
    // Each stem is far longer than a usual 255-byte name limit. The Cyrillic one is multi-byte,
    // and the last row has no suffix at all.
    QTest::newRow("latin") << QString(300, 'a') << ".pdf";
    QTest::newRow("cyrillic") << QString("Отчёт по складу №7 ").repeated(20) << ".pdf";
    QTest::newRow("no suffix") << QString("Report-").repeated(60) << "";
}

void TstShortReplies::longReportNameIsShortenedAndSaved()
{
    QFETCH(QString, stem);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList opened;
    Platform::setFileOpener([&](const QString &p) {
        opened << p;
        return true;
    });
    // The header carries the raw UTF-8 bytes, as a server would send them.
    const QByteArray header = "attachment; filename=\"" + (stem + suffix).toUtf8() + "\"";
    const QString message = saveReportPdf("%PDF-long", header, dir.path());
    QVERIFY2(message.startsWith(QStringLiteral("Файл сохранён: ")), qPrintable(message));
    QCOMPARE(opened.size(), 1);
    const QFileInfo saved(opened.first());
    QCOMPARE(message, QStringLiteral("Файл сохранён: ") + saved.filePath());
    QCOMPARE(saved.absolutePath(), QDir(dir.path()).absolutePath());
    QVERIFY(saved.fileName().endsWith(".pdf"));
    // The saved name must fit the target folder's limit, keep a prefix of the stem once ".pdf" is
    // chopped, and stay over 100 characters, so it is not the report.pdf fallback.
    QVERIFY(saved.fileName().toUtf8().size() <= Platform::maxFileNameBytes(dir.path()));
    QVERIFY(stem.startsWith(saved.fileName().chopped(4)));
    QVERIFY(saved.fileName().size() > 100); // shortened, not replaced
    QFile file(saved.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-long"));
}

// The longer file already there must be fully replaced, not partly overwritten. The opener reads
// the file when it is called, so the check also proves the write had finished before the file was
// opened.
void TstShortReplies::savedReportOverwritesAndOpensAfterTheWrite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trip.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older and longer report that must disappear");
    }
    QByteArray atOpen;
    QStringList opened;
    Platform::setFileOpener([&](const QString &p) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            atOpen = f.readAll();
        opened << p;
        return true;
    });
    const QString message = saveReportPdf("%PDF-new", R"(attachment; filename="trip.pdf")", dir.path());
    QCOMPARE(message, QStringLiteral("Файл сохранён: ") + path);
    QCOMPARE(opened, QStringList{path});
    QCOMPARE(atOpen, QByteArray("%PDF-new"));

    // A download folder that does not exist yet is made.
    const QString nested = dir.filePath(QStringLiteral("Downloads"));
    // An empty header gives report.pdf, and the missing Downloads folder is created.
    QCOMPARE(saveReportPdf("%PDF-x", QByteArray(), nested),
             QStringLiteral("Файл сохранён: ") + nested + QStringLiteral("/report.pdf"));
}

// Each cause builds one way for the save to fail. The reason column is the system error text that
// the message must contain, and an empty reason marks the case where there was nothing to save.
void TstShortReplies::unsavedReportIsNeitherReportedNorOpened_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QByteArray>("body");
    // What the system says, in the message; empty: nothing came to save.
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file where the folder should be") << "blocked" << QByteArray("%PDF-1.4") << QString::fromLocal8Bit(std::strerror(ENOTDIR));
    QTest::newRow("a folder where the file should be") << "folder" << QByteArray("%PDF-1.4") << QString("directory");
    QTest::newRow("a link into a folder that is not there") << "dangling" << QByteArray("%PDF-1.4") << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a full disk") << "full" << QByteArray(64 * 1024, 'x') << QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("a read-only folder") << "read-only" << QByteArray("%PDF-1.4") << QString::fromLocal8Bit(std::strerror(EACCES));
    QTest::newRow("empty body") << "" << QByteArray() << QString();
}

void TstShortReplies::unsavedReportIsNeitherReportedNorOpened()
{
    QFETCH(QString, cause);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    const QString earlier = dir.filePath(QStringLiteral("trip.pdf"));
    // A plain file named "blocked" used as the folder makes the write fail with ENOTDIR.
    if (cause == QLatin1String("blocked")) {
        // A plain file where the folder should be.
        folder = dir.filePath(QStringLiteral("blocked"));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (cause == QLatin1String("folder")) {
        // A directory at trip.pdf's own path stands where the file should go.
        QVERIFY(QDir().mkpath(earlier));
    } else if (cause == QLatin1String("dangling")) {
        // trip.pdf is a link into a folder that does not exist, so the write through it fails with
        // ENOENT.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone/trip.pdf")), earlier));
    } else if (cause == QLatin1String("read-only")) {
        // Root bypasses permission bits, so the read-only case would not fail for root and is
        // skipped.
        if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder all the same");
        folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (cause == QLatin1String("full")) {
        QFile older(earlier);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("the report saved before");
    }
    bool opened = false;
    Platform::setFileOpener([&](const QString &) { return opened = true; });
    QString message;
    {
        // A disk with room for the first bytes only.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the full-disk row lowers the limit, to 4096 bytes, below its 64 KiB body. Every
        // other row sets the same limit back, which changes nothing.
        if (cause == QLatin1String("full"))
            limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        message = saveReportPdf(body, R"(attachment; filename="trip.pdf")", folder);
        // The old limit is restored right after the save, so the rest of the test can write
        // normally.
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    QVERIFY(!opened);
    if (reason.isEmpty()) {
        // An empty body gives a fixed message instead of a path, and no file is created.
        QCOMPARE(message, QStringLiteral("Файл повреждён"));
        QVERIFY(!QFile::exists(earlier));
        return;
    }
    // Nothing was damaged: the message names the file and the system's reason.
    const QString path = QDir(folder).filePath(QStringLiteral("trip.pdf"));
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось сохранить файл ") + path + QStringLiteral(": ")),
             qPrintable(message));
    QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
    if (cause == QLatin1String("full")) {
        QFile older(earlier);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("the report saved before"));
        // The old file is intact and no other file is left in the folder, hidden ones included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"trip.pdf"});
    }
}

QTEST_MAIN(TstShortReplies)
#include "tst_shortreplies.moc"
