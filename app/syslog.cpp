#include "app/syslog.h"

#include "app/storeerror.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "models/timeutil.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcLog, "corvane.eventlog")

namespace {

// "hh:mm dd.MM.yyyy" of a stored time. The form the program stores
// ("yyyy-MM-ddThh:mm:ss.zzz", local) is rearranged without a date-time round
// trip, which cost more than the query; anything else is read as a date-time.
QString listedTime(const QVariant &value)
{
    const QString s = value.toString();
    const QChar *c = s.constData();
    if ((s.size() == 19 || s.size() == 23) && c[4] == QLatin1Char('-') && c[7] == QLatin1Char('-')
        && c[10] == QLatin1Char('T') && c[13] == QLatin1Char(':') && c[16] == QLatin1Char(':')
        && QDate::isValid(TimeUtil::digits(c, 4), TimeUtil::digits(c + 5, 2), TimeUtil::digits(c + 8, 2))
        && QTime::isValid(TimeUtil::digits(c + 11, 2), TimeUtil::digits(c + 14, 2), 0)) {
        static const int from[16] = {11, 12, 13, 14, 15, -1, 8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
        static const char put[16] = {0, 0, 0, 0, 0, ' ', 0, 0, '.', 0, 0, '.', 0, 0, 0, 0};
        QString out(16, Qt::Uninitialized);
        QChar *d = out.data();
        for (int i = 0; i < 16; ++i)
            d[i] = from[i] < 0 ? QLatin1Char(put[i]) : c[from[i]];
        return out;
    }
    const QDateTime time = value.toDateTime();
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("hh:mm dd.MM.yyyy")) : QString();
}

} // namespace

SysLog *SysLog::instance()
{
    static SysLog object;
    return &object;
}

SysLog::SysLog(QObject *parent)
    : QObject(parent)
{
}

bool SysLog::sendReportMessage(QString message)
{
    SysUser *user = SysUser::instance();
    QSqlQuery q(UserDataBase::instance()->database());
    if (q.prepare(QStringLiteral("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT, LOG_USER_LOGIN, LOG_USER_FIO)"
                                 " VALUES (:dt, :message, :login, :name)"))) {
        q.bindValue(QStringLiteral(":dt"), QDateTime::fromSecsSinceEpoch(TimeUtil::nowSecs()));
        q.bindValue(QStringLiteral(":message"), message);
        q.bindValue(QStringLiteral(":login"), user->getLogin());
        q.bindValue(QStringLiteral(":name"), user->getName());
        if (q.exec())
            return true;
    }
    // The log is the audit trail: an event it lacks is said, with the reason.
    const QString reason = StoreError::of(q);
    qCWarning(lcLog).noquote() << "event not logged:" << message << reason;
    emit signalMsg(tr("Ошибка записи в БД: событие «%1» не записано в журнал событий (%2).").arg(message, reason));
    return false;
}

void SysLog::getList(QString login, QString dateMin, QString dateMax)
{
    QVector<double> vId;
    QVector<QString> vDate, vUser, vLog, vComment;

    const quint32 from = TimeUtil::toUnix(dateMin, TimeUtil::periodFormat);
    const quint32 to = TimeUtil::toUnix(dateMax, TimeUtil::periodFormat);
    // A bound that does not read lists nothing.
    if (from != TimeUtil::invalidTime && to != TimeUtil::invalidTime) {
        QSqlQuery q(UserDataBase::instance()->database());
        q.setForwardOnly(true);
        // Bounds are bound in the form the times are stored in, so the text comparison orders by time.
        bool read = q.prepare(QStringLiteral("select ID_LOG, LOG_TIME, LOG_USER_FIO, LOG_TEXT, LOG_COMMENT"
                                             " from S_CORVANE_LOG where LOG_TIME >= :dateMin and LOG_TIME <= :dateMax")
                              + (login.isEmpty() ? QString() : QStringLiteral(" and LOG_USER_LOGIN = :login"))
                              + QStringLiteral(" order by LOG_TIME, ID_LOG"));
        if (read) {
            q.bindValue(QStringLiteral(":dateMin"), QDateTime::fromSecsSinceEpoch(from));
            q.bindValue(QStringLiteral(":dateMax"), QDateTime::fromSecsSinceEpoch(to));
            if (!login.isEmpty())
                q.bindValue(QStringLiteral(":login"), login);
            read = q.exec();
            while (read && q.next()) {
                vId.append(double(q.value(0).toUInt()));
                vDate.append(listedTime(q.value(1)));
                vUser.append(q.value(2).toString());
                vLog.append(q.value(3).toString());
                vComment.append(q.value(4).toString());
            }
            read = read && !q.lastError().isValid();
        }
        // A log that could not be read is not an empty one.
        if (!read) {
            qCWarning(lcLog).noquote() << "event log not read:" << q.lastError().text();
            emit getListFailed(StoreError::of(q));
            return;
        }
    }
    // The page shows the newest entry first.
    std::reverse(vId.begin(), vId.end());
    std::reverse(vDate.begin(), vDate.end());
    std::reverse(vUser.begin(), vUser.end());
    std::reverse(vLog.begin(), vLog.end());
    std::reverse(vComment.begin(), vComment.end());
    emit getListComplete(vId, vDate, vUser, vLog, vComment);
}

bool SysLog::saveComment(double id, QString comment)
{
    if (!std::isfinite(id))
        return false;
    // Truncated toward zero, then its low 32 bits as an unsigned number.
    double low = std::fmod(std::trunc(id), 4294967296.0);
    if (low < 0)
        low += 4294967296.0;
    QSqlQuery q(UserDataBase::instance()->database());
    q.prepare(QStringLiteral("UPDATE S_CORVANE_LOG SET LOG_COMMENT=:comm WHERE ID_LOG=:id"));
    q.bindValue(QStringLiteral(":comm"), comment);
    q.bindValue(QStringLiteral(":id"), qint64(low));
    return q.exec();
}
