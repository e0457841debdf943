#pragma once

#include <QObject>
#include <QTranslator>

class QQmlEngine;

// Administration settings kept in the database, and the interface language.
class SysAdmin : public QObject
{
    Q_OBJECT

public:
    explicit SysAdmin(QQmlEngine *engine, QObject *parent = nullptr);

private:
    QTranslator translator;
    QQmlEngine *engine; // not owned
};
