// The update check against a local HTTPS server on 127.0.0.1 whose
// certificate is made for the test (by the openssl command) and trusted by
// the checker for the test only; and the dialog that offers the download.
#include "UpdateWizard.h"
#include "WebUpdate.h"

#include "FakeServices.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The path the server answers on, also checked in the request line.
const QString kPath = QStringLiteral("/updates/VIRevovir.INF");
// The version the checker is told is running; offers are compared against it.
const QVersionNumber kRunning({2022, 4, 1, 17});

// A well-formed control file differing only in its Version line.
QByteArray controlFile(const QByteArray &version)
{
    return "WV-Scolindex-Update: 1\nVersion: " + version
           + "\nDate: 01/03/2023\nPage: https://example.org/scolindex/download\n\nFaster maps.\n";
}

// Builds a raw HTTP/1.1 reply. Without Content-Length, the body ends only when the server closes,
// so its size is known only as bytes arrive. Extra headers must each end in CRLF.
QByteArray response(const QByteArray &body, const QByteArray &status = "200 OK", bool withLength = true,
                    const QByteArray &headers = QByteArray())
{
    QByteArray r = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + headers;
    if (withLength)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

// A one-request-per-connection web server: answers each path with fixed
// bytes, or never answers the paths it is told to hold. Plain TCP, or TLS
// when given a certificate.
class TestServer : public QObject
{
    Q_OBJECT
public:
    // With no certificate, the server is a plain QTcpServer; with one, it is a QSslServer that
    // hands out connections only after the TLS handshake. Both report connections through
    // pendingConnectionAvailable.
    explicit TestServer(const QSslCertificate &cert = {}, const QSslKey &key = {})
    {
        if (!cert.isNull()) {
            auto *ssl = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(cert);
            config.setPrivateKey(key);
            ssl->setSslConfiguration(config);
            connect(ssl, &QSslServer::pendingConnectionAvailable, this, &TestServer::accept);
            m_server = ssl;
        } else {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &TestServer::accept);
        }
        // Loopback only, on a port the system picks; url() reads it back.
        m_server->listen(QHostAddress::LocalHost);
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(qobject_cast<QSslServer *>(m_server) ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_server->serverPort())
            .arg(path);
    }

    // Maps a path to the full reply bytes; any other path gets a 404.
    QHash<QString, QByteArray> answers;
    // Requests for these paths are recorded but never answered, and their connections stay open.
    QSet<QString> held;
    QList<QByteArray> requests; // request heads, as received
    // Connections accepted so far; a count of 0 shows the checker never connected.
    int connections = 0;

private:
    // Drains every pending connection, then reads at once in case request bytes came in before
    // readyRead was connected.
    void accept()
    {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            ++connections;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            read(s);
        }
    }

    void read(QTcpSocket *s)
    {
        // Bytes collect per socket until the blank line that ends the head, so a head split over
        // several reads still works; any body is ignored.
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.clear();
        requests.append(head);
        // The path is the second word of the request line: "GET /updates/VIRevovir.INF HTTP/1.1"
        // gives /updates/VIRevovir.INF.
        const QString path = QString::fromLatin1(head.split(' ').value(1));
        if (held.contains(path))
            return;
        s->write(answers.value(path, response("not here", "404 Not Found")));
        // disconnectFromHost sends what was written before closing; together with Connection:
        // close, this ends the reply.
        s->disconnectFromHost();
    }

    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace

// init builds both servers afresh before each case, so answers, held paths, requests and
// connection counts never carry over.
class WebUpdateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void newerVersionOffered();
    void sameVersion();
    void refusedAnswers_data();
    void refusedAnswers();
    void serverThatNeverAnswers();
    void plainHttpAddressRefused();
    void redirects();
    void untrustedCertificate();
    void noAddressNoTraffic();
    void addressFromEnvironment();
    void wizardOffersTheDownloadPage();

private:
    // Runs one check; returns its answer.
    bool check(TWebUpdate &update);
    // Sets the address and running version and trusts the test certificate; without that trust the
    // check fails, as untrustedCertificate shows.
    void configure(TWebUpdate &update, const QString &url);

    // Holds the generated key and certificate, and serves as a scratch current directory in two
    // cases.
    QTemporaryDir m_dir;
    QSslCertificate m_cert;
    QSslKey m_key;
    std::unique_ptr<TestServer> m_https;
    std::unique_ptr<TestServer> m_plain;
};

void WebUpdateTest::initTestCase()
{
    // Without a TLS backend or the openssl command, every case is skipped.
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("the openssl command is not installed (scripts/setup.sh installs it)");
    QVERIFY(m_dir.isValid());
    const QString certFile = m_dir.filePath(QStringLiteral("cert.pem")), keyFile = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess gen;
    gen.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile, QStringLiteral("-days"),
                        QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                        QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    QVERIFY(gen.waitForFinished(30000));
    QCOMPARE(gen.exitCode(), 0);
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(certFile);
    QCOMPARE(certs.size(), 1);
    m_cert = certs.first();
    QFile k(keyFile);
    QVERIFY(k.open(QIODevice::ReadOnly));
    m_key = QSslKey(&k, QSsl::Ec);
    QVERIFY(!m_key.isNull());
}

void WebUpdateTest::init()
{
    m_https = std::make_unique<TestServer>(m_cert, m_key);
    m_plain = std::make_unique<TestServer>();
}

void WebUpdateTest::configure(TWebUpdate &update, const QString &url)
{
    update.SetURL(url);
    update.SetCurrentVersion(kRunning);
    update.AddCaCertificates({m_cert});
}

bool WebUpdateTest::check(TWebUpdate &update)
{
    // The spy is made before the call so an early Finished is not missed.
    QSignalSpy finished(&update, &TWebUpdate::Finished);
    update.CheckForNewVersion();
    // After 20 s without Finished, this returns false, just like a refused check.
    if (!finished.wait(20000))
        return false;
    // On failure, QCOMPARE returns from its enclosing function, which must return void, so it runs
    // inside a lambda; the failure is still recorded.
    [&] { QCOMPARE(finished.count(), 1); }();
    return finished.first().first().toBool();
}

void WebUpdateTest::newerVersionOffered()
{
    m_https->answers[kPath] = response(controlFile("2023.1.0.2"));
    // Starts from m_dir so that the later check on the current directory means something.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    TWebUpdate update;
    configure(update, m_https->url(kPath));
    QVERIFY(check(update));
    QVERIFY(update.NewVersionAvailable());
    QCOMPARE(update.Offer().Version, QVersionNumber({2023, 1, 0, 2}));
    QCOMPARE(update.Offer().Page, QUrl(QStringLiteral("https://example.org/scolindex/download")));
    QCOMPARE(update.Offer().WhatsNew, QStringLiteral("Faster maps."));
    // The check is expected to leave the current directory at the application's directory.
    QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    QCOMPARE(m_https->requests.size(), 1);
    // One GET with the path as given, sent as HTTP/1.1, with a User-Agent starting TWebUpdate.
    QVERIFY(m_https->requests[0].startsWith("GET " + kPath.toLatin1() + " HTTP/1.1\r\n"));
    QVERIFY(m_https->requests[0].contains("\r\nUser-Agent: TWebUpdate"));
    QVERIFY(!update.Deadline().isActive());
}

void WebUpdateTest::sameVersion()
{
    m_https->answers[kPath] = response(controlFile("2022.4.1.17"));
    TWebUpdate update;
    configure(update, m_https->url(kPath));
    // An equal version is not newer, so the answer is false, yet Offer still holds the parsed
    // version.
    QVERIFY(!check(update));
    QCOMPARE(update.Offer().Version, kRunning);
    QCOMPARE(update.ErrorString(), QStringLiteral("no newer version offered"));
}

void WebUpdateTest::refusedAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("why");

    QTest::newRow("malformed file") << response("<html>Welcome to nginx!</html>") << "malformed";
    // contains("") is true for any text, so this row checks only that a 404 fails.
    QTest::newRow("missing file") << response("gone", "404 Not Found") << "";
    // 70000 extra bytes put the body past the parser's 64 KiB limit, both with and without a
    // Content-Length announcing it.
    QTest::newRow("oversize, announced") << response(controlFile("2099") + QByteArray(70000, 'x')) << "too large";
    QTest::newRow("oversize, unannounced") << response(controlFile("2099") + QByteArray(70000, 'x'), "200 OK", false)
                                           << "too large";
}

void WebUpdateTest::refusedAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, why);
    m_https->answers[kPath] = answer;
    TWebUpdate update;
    configure(update, m_https->url(kPath));
    QVERIFY(!check(update));
    QVERIFY(update.ErrorString().contains(why));
    QVERIFY(!update.Running());
}

void WebUpdateTest::serverThatNeverAnswers()
{
    m_https->held.insert(kPath);
    TWebUpdate update;
    configure(update, m_https->url(kPath));
    QSignalSpy finished(&update, &TWebUpdate::Finished);
    update.CheckForNewVersion();
    // The request arrives; the check waits for an answer without blocking,
    // under its time limit.
    QTRY_COMPARE_WITH_TIMEOUT(m_https->requests.size(), 1, 20000);
    QVERIFY(update.Running());
    QVERIFY(update.Deadline().isActive());
    // The limit is 5000 ms, so Abandon is called directly rather than waited for.
    QCOMPARE(update.Deadline().interval(), 5000);
    QCOMPARE(finished.count(), 0);
    // What the time limit does when it runs out.
    update.Abandon();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(update.ErrorString(), QStringLiteral("no answer in time"));
    QVERIFY(!update.Running());
}

void WebUpdateTest::plainHttpAddressRefused()
{
    m_plain->answers[kPath] = response(controlFile("2099"));
    TWebUpdate update;
    configure(update, m_plain->url(kPath));
    QVERIFY(!check(update));
    QVERIFY(update.ErrorString().contains(QStringLiteral("https")));
    // The http address is refused before any connection is opened.
    QCOMPARE(m_plain->connections, 0);
}

void WebUpdateTest::redirects()
{
    m_plain->answers[kPath] = response(controlFile("2099"));
    m_https->answers[QStringLiteral("/to-plain")] =
        response("", "302 Found", true, "Location: " + m_plain->url(kPath).toLatin1() + "\r\n");
    m_https->answers[QStringLiteral("/to-https")] =
        response("", "302 Found", true, "Location: " + m_https->url(kPath).toLatin1() + "\r\n");
    m_https->answers[kPath] = response(controlFile("2099"));

    TWebUpdate toPlain;
    configure(toPlain, m_https->url(QStringLiteral("/to-plain")));
    QVERIFY(!check(toPlain));
    // A redirect from https to http is refused, and the plain server is never contacted.
    QVERIFY(toPlain.ErrorString().contains(QStringLiteral("not https")));
    QCOMPARE(m_plain->connections, 0);

    TWebUpdate toHttps;
    configure(toHttps, m_https->url(QStringLiteral("/to-https")));
    // A redirect that stays on https is followed to the real file.
    QVERIFY(check(toHttps));
    QCOMPARE(toHttps.Offer().Version, QVersionNumber(2099));
}

void WebUpdateTest::untrustedCertificate()
{
    m_https->answers[kPath] = response(controlFile("2099"));
    TWebUpdate update;
    // configure is bypassed, so the self-signed certificate is not trusted and the check must fail
    // with some message.
    update.SetURL(m_https->url(kPath));
    update.SetCurrentVersion(kRunning);
    QVERIFY(!check(update));
    QVERIFY(!update.ErrorString().isEmpty());
}

void WebUpdateTest::noAddressNoTraffic()
{
    QVERIFY(QDir::setCurrent(m_dir.path()));
    TWebUpdate update;
    update.SetCurrentVersion(kRunning);
    QSignalSpy finished(&update, &TWebUpdate::Finished);
    update.CheckForNewVersion();
    QCOMPARE(finished.count(), 0); // the answer comes from the event loop
    // The current directory is reset here too, even though nothing was fetched.
    QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(update.ErrorString(), QStringLiteral("no update address"));
}

void WebUpdateTest::addressFromEnvironment()
{
    qunsetenv("SCOL_UPDATE_URL");
    QCOMPARE(ConfiguredUpdateUrl(), QString()); // the build gives no address unless configured with one
    qputenv("SCOL_UPDATE_URL", " https://updates.example/updates/VIRevovir.INF ");
    QCOMPARE(ConfiguredUpdateUrl(), QStringLiteral("https://updates.example/updates/VIRevovir.INF"));
    qputenv("SCOL_UPDATE_URL", "");
    QCOMPARE(ConfiguredUpdateUrl(), QString());
    qunsetenv("SCOL_UPDATE_URL");
}

void WebUpdateTest::wizardOffersTheDownloadPage()
{
    // Launches made by the wizard should show up in launcher.launches while it exists.
    RecordingLauncher launcher;
    QWidget window;
    window.show();
    TWebUpdateWizard wizard(&window);
    TUpdateOffer offer;
    offer.Version = QVersionNumber({2023, 1, 0, 2});
    offer.Date = QDate(2023, 3, 1);
    offer.Page = QUrl(QStringLiteral("https://example.org/scolindex/download"));
    offer.WhatsNew = QStringLiteral("Faster maps.\nClearer copies.");
    // Execute returns with the wizard still visible, so it does not block.
    wizard.Execute(offer);
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.windowTitle(), QStringLiteral("WV QRL Scolindex Update "));
    QCOMPARE(wizard.findChild<QPlainTextEdit *>(QStringLiteral("WhatsNew"))->toPlainText(), offer.WhatsNew);
    // Widgets are found by object name, so renaming WhatsNew, OfferedVersion or OpenPageBtn breaks
    // these checks.
    QVERIFY(wizard.findChild<QLabel *>(QStringLiteral("OfferedVersion"))->text().contains(QStringLiteral("2023.1.0.2")));
    QVERIFY(launcher.launches.isEmpty());
    wizard.findChild<QPushButton *>(QStringLiteral("OpenPageBtn"))->click();
    QCOMPARE(launcher.launches.size(), 1);
    QCOMPARE(launcher.launches[0].method, RecordingLauncher::Browser);
    QCOMPARE(launcher.launches[0].url, offer.Page);
    // One click opens the offer's page in the browser once and closes the wizard.
    QVERIFY(!wizard.isVisible());
}

QTEST_MAIN(WebUpdateTest)
#include "tst_webupdate.moc"
