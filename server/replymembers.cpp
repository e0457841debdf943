/*
 * Reads a fixed list of member names from a JSON object in one walk over its members, recording
 * the names it finds in a 64-bit mask and giving undefined for the rest.
 */
#include "server/replymembers.h"

#include <QCborMap>

ReplyMembers::ReplyMembers(std::initializer_list<const char *> list)
{
    // Each name owns one bit of the quint64 found mask, so the list holds at most 64 names.
    Q_ASSERT(list.size() <= 64);
    names.reserve(int(list.size()));
    for (const char *name : list)
        names.append(QCborValue(QString::fromLatin1(name)));
}

void ReplyMembers::read(const QJsonObject &object, QVector<QCborValue> &values) const
{
    values.resize(names.size());
    quint64 found = 0;
    // The map shares the object's data.
    const QCborMap map = QCborMap::fromJsonObject(object);
    int next = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QCborValue key = it.key();
        int index = -1;
        // A key equal to the name after the last match is taken without scanning; any other key is
        // compared with every name.
        if (next < names.size() && key == names.at(next)) {
            index = next;
        } else {
            for (int i = 0; i < names.size() && index < 0; ++i) {
                if (key == names.at(i))
                    index = i;
            }
        }
        // Of two members of one name the first counts, as a look-up finds it.
        if (index < 0 || (found & (quint64(1) << index)))
            continue;
        found |= quint64(1) << index;
        values[index] = it.value();
        next = index + 1;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!(found & (quint64(1) << i)))
            values[i] = QCborValue(QCborValue::Undefined);
    }
}
