#include "app/sysadmin.h"

#include "app/storeerror.h"
#include "app/userdatabase.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <iterator>

Q_LOGGING_CATEGORY(lcAdmin, "corvane.admin")

namespace {

const int intervalTable[] = {0, 30, 90, 180, 360};

// Updates the row that `update` picks, or adds it with `insert` when there is
// none, in one transaction: the columns a statement does not name keep their
// values. No upsert clause, as a table made by another tool may lack the key.
// On failure error says why.
bool updateOrInsert(const char *what, const QString &update, const QString &insert, const QVariantList &values,
                    QString *error)
{
    QSqlDatabase db = UserDataBase::instance()->database();
    QSqlQuery query(db);
    if (!db.transaction()) {
        *error = db.isOpen() ? db.lastError().text() : StoreError::of(query);
        qCWarning(lcAdmin) << "cannot store" << what << *error;
        return false;
    }
    const auto run = [&](const QString &sql) {
        // A statement that does not prepare keeps its own error, not the binding's.
        if (!query.prepare(sql))
            return false;
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    };
    bool ok = run(update);
    if (ok && query.numRowsAffected() == 0)
        ok = run(insert);
    if (!ok || !db.commit()) {
        *error = ok ? db.lastError().text() : StoreError::of(query);
        qCWarning(lcAdmin) << "cannot store" << what << *error;
        db.rollback();
        return false;
    }
    error->clear();
    return true;
}

// A new settings row needs a responsible person: empty until one is set.
bool storeSetting(const char *column, const QVariant &value, QString *error)
{
    const QLatin1String name(column);
    const QString insert = name == QLatin1String("S_MAIN_PERSON")
        ? QStringLiteral("INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON) VALUES (1, ?)")
        : QStringLiteral("INSERT INTO S_CORVANE (S_ID, S_MAIN_PERSON, %1) VALUES (1, '', ?)").arg(name);
    return updateOrInsert(column, QStringLiteral("UPDATE S_CORVANE SET %1 = ? WHERE S_ID = 1").arg(name), insert,
                          {value}, error);
}

// The column of the settings row; null without a row. error says why it could
// not be read, and is empty otherwise.
QVariant settingsValue(const char *column, QString *error)
{
    QSqlQuery query(UserDataBase::instance()->database());
    if (!query.exec(QStringLiteral("select %1 from S_CORVANE WHERE S_ID = 1").arg(QLatin1String(column)))) {
        *error = StoreError::of(query);
        qCWarning(lcAdmin) << "cannot read" << column << *error;
        return {};
    }
    if (query.next()) {
        error->clear();
        return query.value(0);
    }
    *error = query.lastError().isValid() ? StoreError::of(query) : QString();
    return {};
}

QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

SysAdmin::SysAdmin(QQmlEngine *e, QObject *parent)
    : QObject(parent)
    , engine(e)
{
    if (!engine)
        return;
    // The application engine starts in the machine's language and installs Qt's
    // translation for it; the interface speaks Russian until a language is set.
    for (QTranslator *machines : engine->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly))
        QCoreApplication::removeTranslator(machines);
    engine->setUiLanguage(QStringLiteral("ru"));
}

SysAdmin::~SysAdmin() = default;

int SysAdmin::intervalDays(int code)
{
    return code >= 0 && code < int(std::size(intervalTable)) ? intervalTable[code] : 0;
}

int SysAdmin::intervalCode(int days)
{
    for (int code = 1; code < int(std::size(intervalTable)); ++code) {
        if (intervalTable[code] == days)
            return code;
    }
    return 0;
}

int SysAdmin::getPwdInterval()
{
    const QVariant days = settingsValue("S_INTERVAL_CHANGE_PSWR", &readError);
    return days.isNull() ? 0 : intervalCode(days.toInt());
}

bool SysAdmin::setPwdInterval(int index)
{
    return store("S_INTERVAL_CHANGE_PSWR", intervalDays(index));
}

QString SysAdmin::getMainUser()
{
    return settingsValue("S_MAIN_PERSON", &readError).toString();
}

bool SysAdmin::setMainUser(QString fio)
{
    return store("S_MAIN_PERSON", notNull(fio));
}

bool SysAdmin::store(const char *column, const QVariant &value)
{
    return storeSetting(column, value, &writeError);
}

void SysAdmin::getCompanyData()
{
    QString name;
    QString address;
    readError.clear();
    QSqlQuery query(UserDataBase::instance()->database());
    if (!query.exec(QStringLiteral("select ORG_NAME_LONG, ORG_ADDRESS from S_ORGANIZATION"
                                   " WHERE ORG_NOTES = 'CORVANE' ORDER BY ID_ORG"))) {
        readError = StoreError::of(query);
        qCWarning(lcAdmin) << "cannot read the organisation" << readError;
    } else if (query.last()) {
        name = query.value(0).toString();
        address = query.value(1).toString();
    } else if (query.lastError().isValid()) {
        readError = StoreError::of(query);
        qCWarning(lcAdmin) << "cannot read the organisation" << readError;
    }
    emit getCompanyDataComplete(name, address);
}

QString SysAdmin::getReadError()
{
    return readError;
}

QString SysAdmin::getWriteError()
{
    return writeError;
}

bool SysAdmin::setCompanyData(QString nameOrg, QString addrOrg)
{
    // The newest row of this program, or a new one; the same texts are stored the same way either time.
    return updateOrInsert("the organisation",
                          QStringLiteral("UPDATE S_ORGANIZATION SET ORG_NAME_LONG = ?, ORG_ADDRESS = ? WHERE ID_ORG ="
                                         " (SELECT MAX(ID_ORG) FROM S_ORGANIZATION WHERE ORG_NOTES = 'CORVANE')"),
                          QStringLiteral("INSERT INTO S_ORGANIZATION (ORG_NAME_LONG, ORG_ADDRESS, ORG_NOTES)"
                                         " VALUES (?, ?, 'CORVANE')"),
                          // An empty text simplifies to a null one, which the NOT NULL columns refuse.
                          {notNull(nameOrg.simplified()), notNull(addrOrg.simplified())}, &writeError);
}

namespace {

// A language code names a file, never a path.
bool isLanguageCode(const QString &language)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z_]+$"));
    return code.match(language).hasMatch();
}

} // namespace

bool SysAdmin::loadQtTranslation(const QString &language)
{
    QCoreApplication::removeTranslator(&qtTranslator);
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (!isLanguageCode(language) || !qtTranslator.load(QStringLiteral("qt_") + language, folder)) {
        qCWarning(lcAdmin) << "no Qt translation for" << language << "in" << folder;
        return false;
    }
    QCoreApplication::installTranslator(&qtTranslator);
    return true;
}

bool SysAdmin::setTranslation(QString language)
{
    QCoreApplication::removeTranslator(&translator);
    const bool loaded = isLanguageCode(language)
        && translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/Language_") + language
                           + QStringLiteral(".qm"));
    qCDebug(lcAdmin) << "translation" << language << (loaded ? "loaded" : "not loaded");
    if (loaded)
        QCoreApplication::installTranslator(&translator);
    // Bindings are evaluated again only when the texts change: Russian stays Russian.
    const bool textsChange = loaded || translated;
    translated = loaded;
    // Russian is the interface's own language: it needs no file of ours.
    const QString shown = loaded ? language : QStringLiteral("ru");
    loadQtTranslation(shown);
    if (engine) {
        // Items that draw texts of their own follow Qt.uiLanguage.
        engine->setUiLanguage(shown);
        if (textsChange)
            engine->retranslate();
    }
    return shown == language;
}
