/*
 * Runs one asynchronous HTTPS fetch of the control file and reports through Finished.
 * CheckForNewVersion checks the address, then starts the request and the deadline timer. The
 * redirect, header and data handlers may cut the fetch short, and onFinished parses the body and
 * compares versions. Every outcome passes through finish, which stops the timer, detaches and
 * aborts the reply, clears the body and emits Finished. finishLater defers that step to the event
 * loop for failures found before any request is made.
 */
#include "WebUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace {

constexpr int kDefaultTimeoutMs = 5000;
constexpr int kMaxRedirects = 5;

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

QString ConfiguredUpdateUrl()
{
    // An environment variable set to nothing still wins, which gives an empty address and so no
    // check.
    if (qEnvironmentVariableIsSet("SCOL_UPDATE_URL"))
        return qEnvironmentVariable("SCOL_UPDATE_URL").trimmed();
    // Here SCOL_UPDATE_URL is the build-time macro, not the environment variable.
    return QStringLiteral(SCOL_UPDATE_URL);
}

TWebUpdate::TWebUpdate(QObject *parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(kDefaultTimeoutMs);
    // Single-shot, so it fires at most once per check; Abandon ignores it once the check has
    // ended.
    connect(&m_deadline, &QTimer::timeout, this, &TWebUpdate::Abandon);
}

TWebUpdate::~TWebUpdate()
{
    // Disconnecting first keeps the signals raised by abort from calling back into an object that
    // is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TWebUpdate::CheckForNewVersion()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // A second call while a check is running changes nothing and emits nothing of its own.
    if (m_running)
        return;
    m_running = true;
    m_available = false;
    m_offer = TUpdateOffer();
    m_error.clear();
    m_body.clear();

    if (m_url.isEmpty()) {
        // Deferred so that Finished never arrives before CheckForNewVersion has returned, just as
        // on the network path.
        finishLater(QStringLiteral("no update address"));
        return;
    }
    const QUrl url(m_url, QUrl::StrictMode);
    if (!isHttps(url)) {
        finishLater(QStringLiteral("the update address is not an https address"));
        return;
    }

    if (m_network == nullptr)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    // With UserVerifiedRedirectPolicy, each redirect waits until redirectAllowed is emitted, so
    // the handler below can refuse targets that are not https; at most kMaxRedirects hops are
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // AlwaysNetwork skips any cache, so every check fetches a fresh control file.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The extra authorities are added to the default set rather than replacing it.
    if (!m_extraCas.isEmpty())
        ssl.addCaCertificates(m_extraCas);
    request.setSslConfiguration(ssl);

    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
        if (isHttps(to))
            Q_EMIT m_reply->redirectAllowed();
        else
            finish(false, QStringLiteral("redirected to an address that is not https"));
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit ends the check before any body is read; when the header
        // is missing, onReadyRead enforces the limit instead.
        if (length.isValid() && length.toLongLong() > kMaxControlFileSize)
            finish(false, QStringLiteral("the control file is too large"));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &TWebUpdate::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &TWebUpdate::onFinished);
    m_deadline.start();
}

void TWebUpdate::Abandon()
{
    if (m_running && m_reply)
        finish(false, QStringLiteral("no answer in time"));
}

void TWebUpdate::onReadyRead()
{
    if (!m_reply)
        return;
    // Read no more than one byte past the limit: that is enough to refuse.
    m_body += m_reply->read(kMaxControlFileSize + 1 - m_body.size());
    if (m_body.size() > kMaxControlFileSize)
        finish(false, QStringLiteral("the control file is too large"));
}

void TWebUpdate::onFinished()
{
    if (!m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        finish(false, m_reply->errorString());
        return;
    }
    // Reads whatever is still buffered. If that crosses the limit, finish has already run and
    // m_running is false.
    onReadyRead();
    if (!m_running)
        return;
    const TUpdateParse parsed = ParseUpdateControlFile(m_body);
    if (!parsed.Ok) {
        finish(false, QStringLiteral("malformed control file: ") + parsed.Error);
        return;
    }
    m_offer = parsed.Offer;
    const bool newer = IsNewerVersion(m_offer.Version, m_current);
    // An equal or older version is a no with a reason; network and parse failures also leave
    // m_available false.
    finish(newer, newer ? QString() : QStringLiteral("no newer version offered"));
}

void TWebUpdate::finish(bool available, const QString &error)
{
    m_deadline.stop();
    if (m_reply) {
        // m_reply is cleared before abort, so any signal abort raises finds no reply, and
        // deleteLater waits until control is back in the event loop.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
    m_available = available;
    m_error = error;
    m_running = false;
    Q_EMIT Finished(available);
}

void TWebUpdate::finishLater(const QString &error)
{
    // The lambda keeps its own copy of error and, being queued, runs on a later pass of the event
    // loop.
    QMetaObject::invokeMethod(this, [this, error] { finish(false, error); }, Qt::QueuedConnection);
}
