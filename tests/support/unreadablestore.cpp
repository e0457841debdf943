#include "tests/support/unreadablestore.h"

#include "tests/support/readonlyfile.h"

#include <QFile>

UnreadableStore::UnreadableStore(const QString &databasePath)
    : m_journal(databasePath + QStringLiteral("-journal"))
{
    QFile journal(m_journal);
    if (journal.exists() || !journal.open(QIODevice::WriteOnly))
        return;
    // A first byte that is not zero makes the journal one to roll back; a
    // header that is not a journal's means nothing is played back from it once
    // it can be opened again.
    QByteArray bytes("corvane: not a journal");
    bytes.append(QByteArray(512 - bytes.size(), '\0'));
    const bool written = journal.write(bytes) == bytes.size();
    journal.close();
    if (!written)
        return;
    m_readOnly.reset(new ReadOnlyFile(m_journal));
    m_ok = m_readOnly->ok();
}

UnreadableStore::~UnreadableStore()
{
    m_readOnly.reset();
    QFile::remove(m_journal);
}
