// The real main window handing data to the outside world, driven through
// its accessible names on the shipped data file, with recording stand-ins
// for the browser, the clipboard and the system's version: the map button,
// the web-site link, the three copies from the popup menus, the title after
// activation, the window toggles on virtual screens and the update check.
#include "AppFixture.h"
#include "MainWindowFixture.h"

#include <ADOLook.h>
#include <AdvGlowButton.h>
#include <AeroButtons.h>
#include <DBGridEh.h>
#include <Datamodule.h>
#include <FakeServices.h>
#include <Mainfrm.h>
#include <UpdateWizard.h>
#include <VolFndEd.h>
#include <WebUpdate.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The message shown after a grid copy. gridCopyWithNoRecords expects it even when nothing was
// copied.
const QString kDone = QStringLiteral("Done! - You may now paste to a spreadsheet.");

// Unlike QString::trimmed, which drops only whitespace, this drops every code unit up to U+0020.
// So " \x01Main St\t" becomes "Main St".
QString trimmed(const QString &s)
{
    // Blanks and control characters off both ends, as the address texts are.
    qsizetype b = 0, e = s.size();
    // b and e close in from both ends. Stopping when they meet makes an all-blank string come back
    // empty.
    while (b < e && s[b] <= QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] <= QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// Depth-first search of the accessibility tree below root for the first interface with the given
// name. Children are visited in order, and nullptr means no match.
QAccessibleInterface *accessibleNamed(QObject *root, const QString &name)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(root);
    if (!iface)
        return nullptr;
    if (iface->text(QAccessible::Name) == name)
        return iface;
    // A table's children are its cells, so skipping them keeps a school's text in the grid from
    // matching and avoids walking thousands of cells.
    if (iface->tableInterface())
        return nullptr; // a grid's cells are no controls
    // Children without an object are skipped, since each step of the search starts from an object.
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i); child && child->object())
            if (QAccessibleInterface *found = accessibleNamed(child->object(), name))
                return found;
    return nullptr;
}

void act(QAccessibleInterface *iface, const QString &action)
{
    // A failing QVERIFY returns only from act, and the test is still marked failed.
    QVERIFY(iface && iface->actionInterface());
    // The action must be offered by that name before it is triggered.
    QVERIFY(iface->actionInterface()->actionNames().contains(action));
    iface->actionInterface()->doAction(action);
}

void press(QAccessibleInterface *iface)
{
    act(iface, QAccessibleActionInterface::pressAction());
}

} // namespace

// Recording services take the place of the browser, the clipboard and the system version. Launcher
// and clipboard are made before and dropped after each test, so a test sees only its own launches
// and clipboard operations. Messages are shared and cleared in init.
class TestMainformOutside : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingMessages> m_messages;
    std::unique_ptr<FixedSystemVersion> m_version;
    std::unique_ptr<RecordingLauncher> m_launcher;
    std::unique_ptr<RecordingClipboard> m_clipboard;
    MainWindowFixture m_main;

    TMainform &form() { return m_main.form(); }
    TDataSet *qrl() { return m_main.dm().QRL; }
    QString field(const char *name) { return qrl()->FieldByName(QString::fromLatin1(name))->DisplayText(); }

    QWidget *widgetNamed(const QString &name)
    {
        // Looks the control up by its accessible name and returns its widget, or nullptr when no
        // control has that name.
        QAccessibleInterface *iface = accessibleNamed(&form(), name);
        return iface ? qobject_cast<QWidget *>(iface->object()) : nullptr;
    }
    // The version the window reads at its next activation.
    void activateWithVersion(const QString &version)
    {
        // The fake version is set first. Activation then reads it, and the window keeps it in
        // WinCurrentVersion.
        m_version->version = version;
        // Sending WindowActivate directly runs the window's activation handling without changing
        // which window is active.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form(), &activate);
        QCOMPARE(form().WinCurrentVersion, version);
    }
    // Opens a control's popup menu as a right click does and presses the
    // item with the caption.
    void chooseFromPopup(QWidget *on, const QString &caption)
    {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(on))
            on = area->viewport(); // where a right click lands
        // The context-menu event at (5, 5) opens the control's popup, which then becomes the
        // active popup widget.
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), on->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(on, &e);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu);
        QAccessibleInterface *item = nullptr;
        // Items are matched by accessible name, which is the caption text with any leading blanks.
        for (int i = 0; i < m->childCount() && !item; ++i)
            if (m->child(i)->text(QAccessible::Name) == caption)
                item = m->child(i);
        QVERIFY2(item, qPrintable(caption));
        press(item);
        // An item may close the menu itself. Otherwise it is closed here, so the next test starts
        // with no popup open.
        if (menu->isVisible())
            menu->close();
    }
    // Moves the main query to the first record satisfying the test.
    template <typename Pred>
    bool goTo(Pred pred)
    {
        // On success the matching record stays current. When nothing matches, the query is left
        // past its last record and false comes back.
        for (qrl()->First(); !qrl()->Eof(); qrl()->Next())
            if (pred())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
        // The variable is set but empty, so the checker has no address to fetch from.
        qputenv("SCOL_UPDATE_URL", QByteArray()); // set, and empty: no check
        // The working directory is moved away before the window exists, so
        // updateCheckWithoutAddress can see the window change it to the application directory.
        QDir::setCurrent(QDir::tempPath());
        m_messages = std::make_unique<RecordingMessages>();
        // The version reported at start-up. titleAfterActivation expects 6.1 from it.
        m_version = std::make_unique<FixedSystemVersion>(QStringLiteral("6.1"));
        m_main.createWindow();
        m_main.createDataModule();
        QVERIFY(qrl()->Active());
        QVERIFY(m_main.show());
    }
    void cleanupTestCase()
    {
        m_main.destroy();
    }
    void init()
    {
        m_launcher = std::make_unique<RecordingLauncher>();
        m_clipboard = std::make_unique<RecordingClipboard>();
        m_messages->shown.clear();
    }
    void cleanup()
    {
        m_clipboard.reset();
        m_launcher.reset();
        // Clears any filter a test left, so the next goTo walks every school.
        form().ClearFltrsClick();
    }

    void titleAfterActivation()
    {
        const QString title = QStringLiteral("WV Scolindex version 2022.4.1  (Build 17)");
        QCOMPARE(form().windowTitle(), title);
        QCOMPARE(form().WinCurrentVersion, QStringLiteral("6.1"));
        // The title is overwritten so the test can see activation write it again while it reads
        // the new version.
        form().setWindowTitle(QStringLiteral("something else"));
        activateWithVersion(QStringLiteral("6.3"));
        QCOMPARE(form().windowTitle(), title);
    }

    void updateCheckWithoutAddress()
    {
        QVERIFY(form().WebUpdate1);
        QCOMPARE(form().WebUpdate1->objectName(), QStringLiteral("WebUpdate1"));
        // The empty environment variable leaves the checker with no URL.
        QCOMPARE(form().WebUpdate1->URL(), QString());
        QCOMPARE(form().WebUpdate1->Agent(), QStringLiteral("TWebUpdate"));
        // The version the checker compares against matches the 2022.4.1 build 17 in the window
        // title.
        QCOMPARE(form().WebUpdate1->CurrentVersion(), QVersionNumber({2022, 4, 1, 17}));
        // QTRY waits until the checker has stopped before its results are read.
        QTRY_VERIFY(!form().WebUpdate1->Running());
        // Nothing was fetched: no network was even set up.
        QVERIFY(form().WebUpdate1->findChildren<QNetworkAccessManager *>().isEmpty());
        QCOMPARE(form().WebUpdate1->ErrorString(), QStringLiteral("no update address"));
        QVERIFY(!form().fUpdateAvailable);
        QVERIFY(!form().WebUpdateWizard1); // nothing to offer
        // The window moved the working directory from the temporary one set in initTestCase to the
        // application directory.
        QCOMPARE(QDir::current().canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
        QVERIFY(m_messages->shown.isEmpty());
    }

    void offeredUpdateOpensTheWizard()
    {
        // The checker's answer, as it arrives from a server that offers more.
        emit form().WebUpdate1->Finished(true);
        // A positive answer sets the flag and creates the wizard.
        QVERIFY(form().fUpdateAvailable);
        QVERIFY(form().WebUpdateWizard1);
        QCOMPARE(form().WebUpdateWizard1->objectName(), QStringLiteral("WebUpdateWizard1"));
        // The wizard appears later, after events are processed, so QTRY waits for it.
        QTRY_VERIFY(form().WebUpdateWizard1->isVisible());
        QCOMPARE(form().WebUpdateWizard1->windowTitle(), QStringLiteral("WV QRL Scolindex Update "));
        form().WebUpdateWizard1->close();
        QVERIFY(m_launcher->launches.isEmpty()); // nothing opens without the user asking
        // The flag is reset so later activations do not act on the offered update.
        form().fUpdateAvailable = false;
    }

    void mapButton_data()
    {
        QTest::addColumn<QString>("version");
        // Values are RecordingLauncher methods, and -1 marks a row where nothing may launch.
        QTest::addColumn<int>("method"); // -1: nothing launched
        QTest::newRow("6.1 opens the browser") << "6.1" << int(RecordingLauncher::Browser);
        QTest::newRow("6.3 lets the user choose") << "6.3" << int(RecordingLauncher::Chooser);
        // A comma cannot be read as a decimal version, so the window shows a warning and launches
        // nothing.
        QTest::newRow("a comma decimal is no number") << "6,3" << -1;
    }
    void mapButton()
    {
        QFETCH(QString, version);
        QFETCH(int, method);
        activateWithVersion(version);
        // A name with an apostrophe: every character outside the plain
        // letters and digits goes percent-encoded into the query value.
        QVERIFY(goTo([&] { return field("SchoolName").contains('\''); }));
        // Trimmed fields joined by single spaces, in the order name, street, suburb, city.
        const QString place = trimmed(field("SchoolName")) + ' ' + trimmed(field("Street")) + ' '
                              + trimmed(field("Suburb")) + ' ' + trimmed(field("City"));
        press(accessibleNamed(&form(), QStringLiteral("Show map")));
        if (method < 0) {
            QVERIFY(m_launcher->launches.isEmpty());
            QCOMPARE(m_messages->shown.size(), 1);
            QCOMPARE(m_messages->shown[0].text, QStringLiteral("An error occured !"));
            QCOMPARE(m_messages->shown[0].kind, MessageService::Warning);
            return;
        }
        QVERIFY(m_messages->shown.isEmpty());
        QCOMPARE(m_launcher->launches.size(), 1);
        QCOMPARE(int(m_launcher->launches[0].method), method);
        const QByteArray request = m_launcher->launches[0].url.toEncoded();
        // QUrl::toPercentEncoding with no exceptions turns a space into %20 and an apostrophe into
        // %27, which the next line checks.
        QCOMPARE(request, "https://www.google.com/maps?q=" + QUrl::toPercentEncoding(place));
        QVERIFY(!request.contains(' ') && !request.contains('\'') && request.contains("%27"));
    }

    void mapWithEmptySuburbKeepsTwoSpaces()
    {
        activateWithVersion(QStringLiteral("6.1"));
        // A record with an empty suburb but a city, for the separator case.
        QVERIFY(goTo([&] { return trimmed(field("Suburb")).isEmpty() && !trimmed(field("City")).isEmpty(); }));
        QTest::mouseClick(form().MapBtn, Qt::LeftButton);
        QCOMPARE(m_launcher->launches.size(), 1);
        const QString q = m_launcher->launches[0].url.query(QUrl::FullyDecoded);
        // The empty suburb keeps its place between separators, so street and city end up two
        // spaces apart.
        QCOMPARE(q, "q=" + trimmed(field("SchoolName")) + ' ' + trimmed(field("Street")) + "  "
                        + trimmed(field("City")));
    }

    void webLink()
    {
        activateWithVersion(QStringLiteral("6.3"));
        QVERIFY(goTo([&] { return !trimmed(field("Website")).isEmpty(); }));
        // Found through its accessible name, then checked to be the same control as ADOLookup19.
        auto *site = qobject_cast<TADOLookup *>(widgetNamed(QStringLiteral("Website")));
        QVERIFY(site);
        QCOMPARE(site, form().ADOLookup19);
        QCOMPARE(site->text(), field("Website"));
        const QPoint inside = site->rect().center();

        // Hovering underlines the bold text and shows the hand.
        QEnterEvent enter(QPointF(inside), QPointF(site->mapToGlobal(inside)), QPointF(site->mapToGlobal(inside)));
        QApplication::sendEvent(site, &enter);
        QVERIFY(site->font().bold() && site->font().underline());
        QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);

        // A plain release is the field's own; Ctrl makes it the link's.
        QTest::mouseClick(site, Qt::LeftButton, Qt::NoModifier, inside);
        // A plain click opens nothing.
        QVERIFY(m_launcher->launches.isEmpty());
        QTest::mouseClick(site, Qt::LeftButton, Qt::ControlModifier, inside);
        QCOMPARE(m_launcher->launches.size(), 1);
        // The version activated above is 6.3, so the link opens through the chooser.
        QCOMPARE(m_launcher->launches[0].method, RecordingLauncher::Chooser);
        // The trimmed text goes through QUrl::fromUserInput, which adds a scheme to a bare host
        // name.
        QCOMPARE(m_launcher->launches[0].url, QUrl::fromUserInput(trimmed(field("Website"))));
        QVERIFY(m_messages->shown.isEmpty());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(site, &leave);
        QVERIFY(site->font().bold() && !site->font().underline());
        QVERIFY(site->cursor().shape() != Qt::PointingHandCursor);

        // Ctrl over an empty field.
        QVERIFY(goTo([&] { return trimmed(field("Website")).isEmpty(); }));
        QTest::mouseClick(site, Qt::LeftButton, Qt::ControlModifier, inside);
        // The launch count stays at one, so nothing opens for an empty address; a message is shown
        // instead.
        QCOMPARE(m_launcher->launches.size(), 1);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, QStringLiteral("No address showing!"));
        QCOMPARE(m_messages->shown[0].kind, MessageService::Plain);
    }

    void addressCopies()
    {
        // A record with a first postal line but an empty second one.
        QVERIFY(goTo([&] { return !field("PostalAddress1").isEmpty() && field("PostalAddress2").isEmpty(); }));
        chooseFromPopup(widgetNamed(QStringLiteral("Postal Address")), QStringLiteral("Copy to clipboard"));
        const QString postal = trimmed(field("PostalAddress1")) + "\r\n\r\n" + trimmed(field("PostalAddress3"))
                               + "\r\n" + trimmed(field("PostalCode"));
        // The clipboard is cleared before the text is set.
        QCOMPARE(m_clipboard->operations, QStringList({"clear", "set:" + postal}));
        QCOMPARE(m_clipboard->text.count("\r\n"), 3);
        QVERIFY(!m_clipboard->text.endsWith('\n'));

        chooseFromPopup(widgetNamed(QStringLiteral("Physical Address")), QStringLiteral("Copy to clipboard"));
        // The four physical lines are joined by CRLF, with nothing after the last one.
        const QString physical = trimmed(field("Street")) + "\r\n" + trimmed(field("Suburb")) + "\r\n"
                                 + trimmed(field("City")) + "\r\n" + trimmed(field("Territorial_Authority"));
        QCOMPARE(m_clipboard->text, physical);
        QVERIFY(m_messages->shown.isEmpty());
    }

    void gridCopyOfEveryColumn()
    {
        QAccessibleInterface *schools = accessibleNamed(&form(), QStringLiteral("Schools"));
        QVERIFY(schools);
        auto *grid = qobject_cast<TDBGridEh *>(schools->object());
        QVERIFY(grid);
        // Moves 100 records away from the first before copying.
        qrl()->MoveBy(100);
        chooseFromPopup(grid, QStringLiteral("  Copy visible colums to clipboard for Excel"));

        const QString text = m_clipboard->text;
        QVERIFY(!text.contains('\n'));
        // Each row ends with a bare CR, not CRLF, so splitting on CR leaves one empty string after
        // the last row.
        QVERIFY(text.endsWith('\r'));
        const QStringList lines = text.split('\r');
        QCOMPARE(lines.size(), 2563 + 1); // header, 2562 schools, nothing after the last CR
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 2563; ++i)
            QCOMPARE(lines[i].count('\t'), 40);
        QVERIFY(lines[0].startsWith("School Number\tSchool Name\tTelephone\tFax\tEmail\t"));
        QVERIFY(lines[0].endsWith("\tOther Roll\tInternational Students Roll"));
        // The first school of the current order, and the grid is back on it.
        qrl()->First();
        // Field 1 of the first data row is the school name, with square brackets removed in the
        // copy.
        QCOMPARE(lines[1].section('\t', 1, 1), field("SchoolName").remove('[').remove(']'));
        QCOMPARE(qrl()->RecNo(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(m_clipboard->operations.first(), QStringLiteral("clear"));
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, kDone);
        QCOMPARE(m_messages->shown[0].kind, MessageService::Plain);
    }

    void gridCopyFollowsTheColumnsShown()
    {
        TDBGridColumnsEh *columns = form().QRLGrid->Columns();
        TColumnEh *email = columns->FindColumnByFieldName(QStringLiteral("Email"));
        // Hides Email and moves School Name before School Number.
        email->SetVisible(false);
        columns->Move(1, 0); // "School Name" first, as a title drag would
        chooseFromPopup(form().QRLGrid, QStringLiteral("  Copy visible colums to clipboard for Excel"));
        // Visibility and order are restored before the checks, so a failing check still leaves the
        // grid as the other tests expect it.
        email->SetVisible(true);
        columns->Move(0, 1);

        const QStringList lines = m_clipboard->text.split('\r');
        QCOMPARE(lines.size(), 2563 + 1);
        QVERIFY(lines[0].startsWith("School Name\tSchool Number\tTelephone\tFax\tWebsite\t"));
        QVERIFY(!lines[0].split('\t').contains("Email"));
        // With Email hidden, 40 columns give 39 tabs.
        QCOMPARE(lines[1].count('\t'), 39);
        QCOMPARE(lines[1].section('\t', 0, 0), field("SchoolName").remove('[').remove(']'));
    }

    void gridCopyWithNoRecords()
    {
        form().QuickFind1->setText(QStringLiteral("no school is called this"));
        auto *timer = form().QuickFind1->findChild<QTimer *>();
        QVERIFY(timer);
        timer->stop();
        // Fires the box's search at once instead of waiting for its delay.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(qrl()->RecordCount(), 0);
        chooseFromPopup(form().QRLGrid, QStringLiteral("  Copy visible colums to clipboard for Excel"));
        // Nothing touches the clipboard when there are no records.
        QVERIFY(m_clipboard->operations.isEmpty());
        // Two messages: the information about no records, then the usual done message.
        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown[0].text, QStringLiteral("Oops! No records to copy "));
        QCOMPARE(m_messages->shown[0].kind, MessageService::Information);
        QCOMPARE(m_messages->shown[1].text, kDone);
    }

    // On the primary 1920 x 1080 monitor of the virtual screens, with the
    // mouse over it. The window's frame counts: up gives back the outer
    // size the window was created with, so its client area is 784 x 491
    // again.
    void togglesOnTheVirtualScreen()
    {
        // The cursor is put on the primary monitor, so both toggles use that monitor.
        QCursor::setPos(QPoint(900, 500));
        QCOMPARE(form().screen()->geometry(), QRect(0, 0, 1920, 1080));
        const QRect created = form().frameGeometry();
        QCOMPARE(form().geometry().size(), QSize(784, 491));
        QVERIFY(created.size() != form().geometry().size()); // the platform draws a frame
        // The window keeps the outer size it was created with, frame included.
        QCOMPARE(QSize(form().MainformWidth, form().MainformHeight), created.size());

        press(accessibleNamed(&form(), QStringLiteral("Toggle window height")));
        QVERIFY(form().ToggleHeightBtn->Down());
        // Height down: the top goes to 0 and the window becomes 1034 high, while left and width
        // are kept.
        QCOMPARE(form().frameGeometry(), QRect(created.left(), 0, created.width(), 1034));

        QAccessibleInterface *width = accessibleNamed(&form(), QStringLiteral("Toggle window width"));
        // The toggle action acts as a click on the button.
        act(width, QAccessibleActionInterface::toggleAction()); // a toggle is a click
        QVERIFY(form().ToggleWidthBtn->Down());
        QVERIFY(width->state().checkable && width->state().checked);
        // Width down: 1914 wide, centred at 960 - 957 = 3.
        QCOMPARE(form().frameGeometry(), QRect(3, 0, 1914, 1034));

        form().resize(1000, 700); // a resize between the clicks is undone
        QTest::mouseClick(form().ToggleHeightBtn, Qt::LeftButton);
        QVERIFY(!form().ToggleHeightBtn->Down());
        QCOMPARE(form().frameGeometry().height(), created.height());
        // Up centres the creation height on the 1080 monitor.
        QCOMPARE(form().frameGeometry().top(), (1080 - created.height()) / 2);

        QTest::mouseClick(form().ToggleWidthBtn, Qt::LeftButton);
        QVERIFY(!form().ToggleWidthBtn->Down());
        QCOMPARE(form().frameGeometry(),
                 QRect(960 - created.width() / 2, (1080 - created.height()) / 2, created.width(), created.height()));
        // With the outer size restored, the client area is 784 x 491 again.
        QCOMPARE(form().geometry().size(), QSize(784, 491));
    }
};

QTEST_MAIN(TestMainformOutside)
#include "tst_mainform_outside.moc"
