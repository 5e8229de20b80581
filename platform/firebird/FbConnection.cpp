/*
 * Ties the stored settings to the engine: Open attaches and starts the transaction, Close commits
 * and detaches, and the destructor calls Close, so a connection still attached when it is
 * destroyed gets closed too.
 */
#include "FbConnection.h"

#include <QFile>

TFbConnection::TFbConnection(QObject *parent)
    : QObject(parent)
{
}

TFbConnection::~TFbConnection()
{
    Close();
}

void TFbConnection::Open()
{
    if (Connected())
        return;
    fb::AttachOptions options;
    options.database = QFile::encodeName(m_database).toStdString();
    options.userName = m_userName.toStdString();
    options.password = m_password.toStdString();
    options.characterSet = m_characterSet.toStdString();
    fb::Ref<Firebird::IAttachment> attachment = fb::AttachEmbedded(options);
    m_transaction = fb::StartTransaction(attachment.get(), true);
    // Stored last, so if StartTransaction raises, m_attachment stays empty and Connected still
    // reports false.
    m_attachment = std::move(attachment);
}

void TFbConnection::Close()
{
    // Nothing was written, so a failed commit or detach loses nothing; the
    // references are released either way.
    try {
        if (m_transaction)
            fb::Commit(m_transaction);
    } catch (const EFirebirdError &) {
    }
    m_transaction.reset();
    try {
        if (m_attachment)
            fb::Detach(m_attachment);
    } catch (const EFirebirdError &) {
    }
    m_attachment.reset();
}
