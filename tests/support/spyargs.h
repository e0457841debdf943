#pragma once

#include <QSignalSpy>
#include <QString>
#include <QVector>
#include <initializer_list>

// Argument i of the first signal a spy caught, as T.
template<typename T>
T spyArg(const QSignalSpy &spy, int i)
{
    return spy.first().at(i).value<T>();
}

// A vector of texts written in place, for comparing the vectors models hand to QML.
inline QVector<QString> texts(std::initializer_list<const char *> list)
{
    QVector<QString> out;
    for (const char *s : list)
        out << QString::fromUtf8(s);
    return out;
}
