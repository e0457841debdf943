#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

// Records every message printed while it lives that does not come through one
// of the program's own categories, apart from the fixed debug lines.
class UncategorisedLines
{
public:
    UncategorisedLines()
    {
        lines().clear();
        previous = qInstallMessageHandler(&UncategorisedLines::handler);
    }
    ~UncategorisedLines() { qInstallMessageHandler(previous); }

    QStringList seen() const { return lines(); }

private:
    static QStringList &lines()
    {
        static QStringList list;
        return list;
    }

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static const QStringList fixed{QStringLiteral("openDataBase SUCCESS"), QStringLiteral("hid_init() ERROR")};
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        if (type == QtDebugMsg && !category.startsWith(QLatin1String("corvane.")) && !fixed.contains(message))
            lines() << message;
    }

    QtMessageHandler previous = nullptr;
};
