// The event log listing of one user's month out of 1,000,000 entries against
// a bare indexed query of the same rows, both in this run; one log-in check.
//
//   bench_accounts [google benchmark flags]
#include "app/dbschema.h"
#include "app/syslog.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "bench/generatedstore.h"
#include "bench/plainreporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// With 20 logins each one gets 50,000 of the million entries.
constexpr int entryCount = 1000000;
constexpr int userCount = 20;
// One entry every 31.5 s from 01.01.2025 00:00 UTC: a year of entries.
const QString monthStart = QStringLiteral("01.03.2025 00:00");
const QString monthEnd = QStringLiteral("31.03.2025 23:59");
// One of the generated logins: printf('user%02d', i % 20) gives user00 to user19.
const QString login = QStringLiteral("user07");

bool fill(QSqlDatabase db, QString *error)
{
    // The store's tables come first, then one recursive statement that makes every log row; n.i *
    // 63 / 2 is integer division, so entry 1 is 31 s and entry 2 is 63 s after the start, and
    // every tenth entry (i % 10 = 0) gets a comment.
    QStringList statements = DbSchema::storeTableStatements();
    // Built by concatenation: the strftime and printf formats hold '%' signs.
    statements << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ")
                      + QString::number(entryCount - 1)
                      + QStringLiteral(
                          ") INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO, LOG_COMMENT)"
                          " SELECT strftime('%Y-%m-%dT%H:%M:%S.000', 1735689600 + n.i * 63 / 2, 'unixepoch',"
                          " 'localtime'), 'Настройки радио сохранены, запись ' || n.i,"
                          " printf('user%02d', n.i % :users), printf('Пользователь%02d Имя Отчество', n.i % :users),"
                          " CASE WHEN n.i % 10 = 0 THEN 'Проверено' END FROM n")
                            .replace(QStringLiteral(":users"), QString::number(userCount));
    // All statements run in one transaction, so the million rows are committed once; a failing
    // statement rolls back everything.
    if (!db.transaction())
        return false;
    for (const QString &sql : qAsConst(statements)) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

void BM_BareQuery(benchmark::State &state)
{
    // The month's bounds parsed into QDateTime values, which are bound to the query.
    const QDateTime from = QDateTime::fromString(monthStart, QStringLiteral("dd.MM.yyyy hh:mm"));
    const QDateTime to = QDateTime::fromString(monthEnd, QStringLiteral("dd.MM.yyyy hh:mm"));
    qint64 rows = 0;
    for (auto _ : state) {
        // A fresh prepared query on each iteration, so preparing it falls inside the timed loop.
        QSqlQuery q(UserDataBase::instance()->database());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select ID_LOG, LOG_TIME, LOG_USER_FIO, LOG_TEXT, LOG_COMMENT from S_CORVANE_LOG"
                                 " where LOG_TIME >= ? and LOG_TIME <= ? and LOG_USER_LOGIN = ?"
                                 " order by LOG_TIME, ID_LOG"));
        q.addBindValue(from);
        q.addBindValue(to);
        q.addBindValue(login);
        q.exec();
        // drainRows reads the five selected columns of every row, so this side pays for reading
        // values and not just for stepping.
        rows = drainRows(q, 5);
    }
    // The row count of the last iteration, so the two benchmarks can be checked for listing the
    // same rows.
    state.counters["rows"] = double(rows);
}

void BM_GetList(benchmark::State &state)
{
    int rows = 0;
    QObject receiver;
    QObject::connect(SysLog::instance(), &SysLog::getListComplete, &receiver,
                     [&](QVector<double> vId) { rows = vId.size(); });
    for (auto _ : state)
        SysLog::instance()->getList(login, monthStart, monthEnd);
    state.counters["rows"] = rows;
}

void BM_LogInCheck(benchmark::State &state)
{
    bool accepted = false;
    QObject receiver;
    QObject::connect(UserDataBase::instance(), &UserDataBase::authComplete, &receiver,
                     [&](bool ok) { accepted = ok; });
    for (auto _ : state)
        UserDataBase::instance()->checkUser(QStringLiteral("bench.user"), QStringLiteral("Bench7pass"));
    // Timings of a refused check would not measure a real log-in, so the run is marked as an
    // error.
    if (!accepted)
        state.SkipWithError("the account was refused");
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetList)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
// A fixed 5 iterations over 5 repetitions, 25 checks, instead of an iteration count chosen by the
// library.
BENCHMARK(BM_LogInCheck)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // The program's database file goes to a folder of this run.
    QTemporaryDir home;
    // Set before QCoreApplication is made, so paths taken from these variables point into the
    // temporary folder.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Debug output is turned off so that logging does not weigh on the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // Takes the flags the benchmark library knows out of argc and argv.
    benchmark::Initialize(&argc, argv);

    UserDataBase *database = UserDataBase::instance();
    database->connectToDB();
    QString error;
    // Either failure ends the run with code 1; error is only filled by a failing statement, so it
    // stays empty when the connection or the transaction fails.
    if (!database->getConnectFlag() || !fill(database->database(), &error)) {
        std::fprintf(stderr, "store not generated: %s\n", qPrintable(error));
        return 1;
    }
    // The account that BM_LogInCheck logs in with; without it every check would be refused.
    if (!SysUser::instance()->createUser(QStringLiteral("Б"), QStringLiteral("Б"), QStringLiteral("Б"),
                                         QStringLiteral("1"), 1, QStringLiteral("bench.user"),
                                         QStringLiteral("Bench7pass"))) {
        std::fprintf(stderr, "account not created\n");
        return 1;
    }
    std::printf("generated %d log entries of %d users\n", entryCount, userCount);

    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double list = reporter.time("BM_GetList"), bare = reporter.time("BM_BareQuery");
    // Printed only when both times are positive: 13 ms of listing over a 10 ms bare query gives
    // 1.30, just within the goal.
    if (list > 0 && bare > 0)
        std::printf("log listing / bare query, one user's month: %.1f / %.1f ms, ratio %.2f (goal <= 1.3)\n", list,
                    bare, list / bare);
    const double check = reporter.time("BM_LogInCheck");
    if (check > 0)
        std::printf("one log-in check: %.0f ms (goal 50 to 300)\n", check);
    database->closeDataBase();
    return 0;
}
