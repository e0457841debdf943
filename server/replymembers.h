#pragma once

#include <QCborValue>
#include <QJsonObject>
#include <QJsonValue>
#include <QVector>

#include <initializer_list>

// The members of an object that a reply repeats in each of many objects (the
// points of a long track), read in one pass over the object: looking each
// name up costs more than the walk. The values are those of
// QJsonObject::value, as CBOR values that share the object's data; an
// absent member gives an undefined value.
class ReplyMembers
{
public:
    // Objects keep their members sorted by name: names listed in that order
    // are matched at the first try.
    ReplyMembers(std::initializer_list<const char *> names);

    int size() const { return names.size(); }
    // Fills values with size() values, in the order of the names.
    void read(const QJsonObject &object, QVector<QCborValue> &values) const;

private:
    QVector<QCborValue> names;
};
