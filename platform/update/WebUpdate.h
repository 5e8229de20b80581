// The update check: fetches the update control file over HTTPS, without
// blocking, and answers whether it offers a newer version than the one
// running. It trusts nothing it reads: only https addresses (redirects
// included), at most kMaxControlFileSize bytes, a time limit for the whole
// fetch, and nothing is ever downloaded to run or install.
#pragma once

#include "UpdateControlFile.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// The control file's address: the environment variable SCOL_UPDATE_URL when
// it is set (even to nothing), else the address the program was built with
// (empty unless the build gave one). Empty means no check at all.
QString ConfiguredUpdateUrl();

class TWebUpdate : public QObject
{
    Q_OBJECT
public:
    explicit TWebUpdate(QObject *parent = nullptr);
    ~TWebUpdate() override;

    QString URL() const { return m_url; }
    void SetURL(const QString &url) { m_url = url; }
    // The user-agent text of the request.
    QString Agent() const { return m_agent; }
    void SetAgent(const QString &agent) { m_agent = agent; }
    QVersionNumber CurrentVersion() const { return m_current; }
    void SetCurrentVersion(const QVersionNumber &v) { m_current = v; }
    // The time the whole fetch may take, in milliseconds (5 s unless set).
    int Timeout() const { return m_deadline.interval(); }
    void SetTimeout(int ms) { m_deadline.setInterval(ms); }
    // Certificate authorities trusted besides the system's (a test server's).
    void AddCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCas += certificates; }

    // Starts the check: first makes the executable's folder the current
    // folder, then fetches the control file. Finished follows, always from
    // the event loop, also when there is nothing to fetch. A check already
    // running is left to finish.
    void CheckForNewVersion();
    bool Running() const { return m_running; }
    // Gives up a running check as the time limit does: Finished(false).
    void Abandon();

    // The last check's answer, the offer it read and why it answered no.
    bool NewVersionAvailable() const { return m_available; }
    const TUpdateOffer &Offer() const { return m_offer; }
    QString ErrorString() const { return m_error; }
    // The timer that limits a check (for tests: it runs while a fetch does).
    const QTimer &Deadline() const { return m_deadline; }

Q_SIGNALS:
    void Finished(bool newVersionAvailable);

private:
    void onReadyRead();
    void onFinished();
    void finish(bool available, const QString &error);
    void finishLater(const QString &error);

    QString m_url;
    QString m_agent = QStringLiteral("TWebUpdate");
    QVersionNumber m_current;
    QList<QSslCertificate> m_extraCas;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    bool m_running = false;
    bool m_available = false;
    TUpdateOffer m_offer;
    QString m_error;
};
