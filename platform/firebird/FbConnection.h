// A connection to a database file through the embedded Firebird engine, with
// the one read-only transaction that every query on it reads through.
#pragma once

#include "FbApi.h"

#include <QObject>
#include <QString>

class TFbConnection : public QObject
{
    Q_OBJECT
public:
    explicit TFbConnection(QObject *parent = nullptr);
    ~TFbConnection() override;

    // The database file's full path; set while closed.
    QString Database() const { return m_database; }
    void SetDatabase(const QString &path) { m_database = path; }
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &name) { m_userName = name; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }
    // The connection character set; "NONE" passes the stored bytes through.
    QString CharacterSet() const { return m_characterSet; }
    void SetCharacterSet(const QString &name) { m_characterSet = name; }

    // Attaches to Database and starts a read-only, read-committed
    // transaction. Raises EFirebirdError when the engine refuses.
    void Open();
    // Ends the transaction and detaches; never raises.
    void Close();
    bool Connected() const { return bool(m_attachment); }

    // For the queries of this connection; null while closed.
    Firebird::IAttachment *Attachment() const { return m_attachment.get(); }
    Firebird::ITransaction *Transaction() const { return m_transaction.get(); }

private:
    QString m_database;
    QString m_userName;
    QString m_password;
    QString m_characterSet = QStringLiteral("NONE");
    fb::Ref<Firebird::IAttachment> m_attachment;
    fb::Ref<Firebird::ITransaction> m_transaction;
};
