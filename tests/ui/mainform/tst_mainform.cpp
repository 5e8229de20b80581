// The main window on the shipped data file: its component tree and places,
// the grid's columns, the detail panel following the grid, the quick-find
// nomination, title sorting, clearing, the rounded contact fields, hints,
// the splitter and accessibility.
#include "AppFixture.h"
#include "MainWindowFixture.h"

#include <ADOLook.h>
#include <AdvGlowButton.h>
#include <AeroButtons.h>
#include <DBGridEh.h>
#include <DBText.h>
#include <Datamodule.h>
#include <Mainfrm.h>
#include <Splitter.h>
#include <VolFndEd.h>

#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The tooltip the quick-find box carries after a grid click nominates a field. Both nomination
// checks compare against it.
const QString kBarHint = QStringLiteral("You may use a vertical bar (shift backslash) to separate multiple filter values");

} // namespace

// One main window and one data module serve every test function. initTestCase builds them once,
// and cleanup after each function clears the filters and restores the 784 x 491 size, so each
// function starts with all 2562 schools and the original layout.
class TestMainform : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingMessages> m_messages;
    // Owns the window and its data module. form() and dm() reach into it, so neither may be used
    // before createWindow and createDataModule have run.
    MainWindowFixture m_main;

    TMainform &form() { return m_main.form(); }
    TDBGridEh *grid() { return form().QRLGrid; }
    TDataSet *qrl() { return m_main.dm().QRL; }

    QModelIndex cellOf(const QString &field, int row)
    {
        // Finds the column by its field name and turns it into the model section. The lookup
        // therefore still reaches the right cell after columns have been moved. The row is the
        // model row.
        const int section = grid()->SectionOfColumn(grid()->Columns()->FindColumnByFieldName(field));
        return grid()->model()->index(row, section);
    }
    void clickCell(const QString &field, int row)
    {
        // The cell is scrolled into view first, because the visual rectangle of a cell outside the
        // visible area lies outside the viewport, and a click at its centre would land nowhere on
        // the grid.
        const QModelIndex index = cellOf(field, row);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    void clickTitle(const QString &field)
    {
        // Row 0 is used only to learn the column. Scrolling uses the current row, so bringing the
        // column into view does not change the current record.
        const int section = cellOf(field, 0).column();
        grid()->scrollTo(cellOf(field, grid()->currentIndex().row()));
        QHeaderView *h = grid()->horizontalHeader();
        // Four pixels into the section and eight down puts the click inside the title, clear of
        // the section's left boundary.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(section) + 4, 8));
    }
    // Types into the quick-find box and runs the search its delay would run.
    void typeQuickFind(const QString &text)
    {
        // Each character goes in as a key event carrying its text, the way typing reaches the box.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, form().QuickFind1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Typing arms a timer in the box. The helper stops it and fires its timeout at once, so
        // the search runs without waiting for the delay. A failing QVERIFY here returns only from
        // this helper, and the calling test is still reported as failed.
        auto *timer = form().QuickFind1->findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
    // The display text of the field in the main query's current record, the same text the bound
    // controls show.
    QString current(const QString &field) { return qrl()->FieldByName(field)->DisplayText(); }

private slots:
    void initTestCase()
    {
        // The locale is fixed before anything is created, so every text the window formats follows
        // one locale whatever the machine's setting.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
        m_messages = std::make_unique<RecordingMessages>();
        m_main.createWindow();
        // The window exists before the data module, as at start-up.
        QCOMPARE(form().size(), QSize(784, 491));
        m_main.createDataModule();
        // The data module opens the main query as it is created, and the tests below rely on it
        // being open with every school.
        QVERIFY(qrl()->Active());
        QVERIFY(m_main.show());
        // After showing, the central widget keeps the size the window had before it was shown, so
        // the client area is still 784 x 491.
        QCOMPARE(form().centralWidget()->size(), QSize(784, 491)); // the client area
        // Start-up must pass without any message box.
        QVERIFY(m_messages->shown.isEmpty());
    }
    void cleanupTestCase()
    {
        m_main.destroy();
    }
    void cleanup()
    {
        // Runs after every test function. Clearing the filters brings back all rows, and the
        // resize undoes narrowingKeepsTogglesRight or any other size change.
        form().ClearFltrsClick();
        form().resize(784, 491);
    }

    void places_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        auto row = [](const char *name, const char *parent, QRect r) {
            QTest::newRow(name) << QString(name) << QString(parent) << r;
        };
        // Rectangles are in the parent's coordinates. The splitter sits at y 265, right under the
        // 265-high top panel. The client panel starts 3 pixels lower, at 268, and fills the
        // remaining 223 of the 491.
        row("MainformPanel", "Mainform", {0, 0, 784, 491});
        row("TopPanel", "MainformPanel", {0, 0, 784, 265});
        row("Splitter1", "MainformPanel", {0, 265, 784, 3});
        row("ClientPanel", "MainformPanel", {0, 268, 784, 223});
        row("QRLGrid", "ClientPanel", {0, 0, 784, 223});
        row("SMBevel2", "TopPanel", {412, 96, 364, 150});
        row("QuickFindLabel1", "TopPanel", {12, 210, 127, 12});
        row("ClearFltrs", "TopPanel", {190, 223, 20, 19});
        row("MapBtn", "TopPanel", {190, 106, 21, 20});
        row("SMBevel1", "TopPanel", {12, 30, 764, 62});
        row("QuickFind1", "TopPanel", {13, 223, 175, 19});
        row("GroupBox1", "TopPanel", {14, 97, 174, 89});
        row("GroupBox2", "TopPanel", {212, 97, 174, 89});
        row("Memo2", "TopPanel", {214, 222, 175, 24});
        row("Memo1", "TopPanel", {451, 248, 297, 12});
        // The toggle buttons sit 63 and 34 pixels from the right edge of the 784-wide top panel.
        // narrowingKeepsTogglesRight checks that those distances survive a resize.
        row("ToggleHeightBtn", "TopPanel", {721, 0, 26, 24});
        row("ToggleWidthBtn", "TopPanel", {750, 0, 26, 24});
        row("Post1", "GroupBox1", {6, 14, 147, 19});
        row("Post4", "GroupBox1", {6, 68, 147, 19});
        row("ADOLookup17", "GroupBox2", {6, 68, 147, 19});
        row("PrincipalLkCbo", "TopPanel", {23, 48, 171, 21});
        row("ADOLookup11", "TopPanel", {212, 48, 370, 21});
        row("ADOLookup2", "TopPanel", {686, 48, 83, 21});
        row("ADOLookup19", "TopPanel", {212, 72, 370, 18});
        row("ADOLookup1", "TopPanel", {508, 103, 40, 18});
        row("ADOLookup6", "TopPanel", {510, 227, 40, 18});
        row("ADOLookup21", "TopPanel", {591, 177, 178, 18});
    }
    void places()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        // findChild searches recursively, so a control inside a group box is found from the form.
        auto *w = form().findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // The direct parent is checked as well as the rectangle, because the same rectangle in
        // another parent would be elsewhere on screen.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), place);
    }

    void paintingOrder()
    {
        // Later graphic elements over earlier ones; windowed controls over all.
        const QObjectList kids = form().TopPanel->children();
        auto at = [&](const char *name) { return kids.indexOf(form().TopPanel->findChild<QObject *>(name)); };
        QVERIFY(at("SMBevel2") < at("QuickFindLabel1"));
        QVERIFY(at("MapBtn") < at("DBText1"));
        QVERIFY(at("DBText1") < at("SMBevel1"));
        QVERIFY(at("SMBevel1") < at("QuickFind1"));
        QVERIFY(at("SMBevel2") < at("ADOLookup1"));
        QCOMPARE(form().DBText1->pos(), QPoint(14, 10));
    }

    void gridColumns()
    {
        // The 41 columns and 2562 rows come from the shipped data file.
        QCOMPARE(grid()->Columns()->Count(), 41);
        QCOMPARE(grid()->horizontalHeader()->height(), 25);
        QCOMPARE(grid()->model()->rowCount(), 2562);
        QVERIFY(grid()->ReadOnly());
        // pos is the visual position counted from the left. logicalIndex turns it into the model
        // section, since moved columns make the two differ.
        const struct { int pos; const char *title; int width; } expected[] = {
            {0, "School Number", 45}, {1, "School Name", 233}, {2, "Telephone", 78}, {3, "Fax", 70},
            {10, "Postal Address1", 200}, {19, "SchoolDonations", 305}, {28, "Community of Learning ID", 84},
            {36, "Pacific Island Roll", 64}, {37, "Asian Roll", 64}, {38, "MELAA", 42},
            {40, "International Students Roll", 70},
        };
        QHeaderView *h = grid()->horizontalHeader();
        for (const auto &e : expected) {
            const int section = h->logicalIndex(e.pos);
            QCOMPARE(grid()->model()->headerData(section, Qt::Horizontal).toString(), QString(e.title));
            QCOMPARE(h->sectionSize(section), e.width);
            QVERIFY(!h->isSectionHidden(section));
        }
        // Maximum widths hold when the user widens a column.
        const int fax = h->logicalIndex(3);
        // Widening Fax to 400 is cut back to its maximum of 200. QTRY waits because the limit may
        // be applied only after the resize has been handled.
        h->resizeSection(fax, 400);
        QTRY_COMPARE(h->sectionSize(fax), 200);
        // A width set through the column object takes effect at once and returns Fax to 70 for
        // later tests.
        grid()->Columns()->Items(3)->SetWidth(70);
        QCOMPARE(h->sectionSize(fax), 70);
    }

    void detailPanelFollowsTheGrid()
    {
        // Every detail control shows the current record's field. The grid's current row is the
        // record number minus one, since RecNo counts from 1.
        auto check = [&] {
            QCOMPARE(form().DBText1->text(), current("SchoolName"));
            QCOMPARE(form().ADOLookup11->text(), current("Email"));
            QCOMPARE(form().Post4->text(), current("PostalCode"));
            QCOMPARE(form().ADOLookup1->text(), current("SchoolRoll"));
            QCOMPARE(form().PrincipalLkCbo->text(), current("Principal"));
            QCOMPARE(grid()->currentIndex().row(), qrl()->RecNo() - 1);
        };
        check();
        // From grid to data set: choosing row 40 makes record 41 current.
        grid()->setCurrentIndex(cellOf("City", 40));
        QCOMPARE(qrl()->RecNo(), 41);
        check();
        // From data set to grid: moving the query moves the current row and the controls with it.
        qrl()->Last();
        check();
        // Ctrl+Home goes to the grid and must bring the query to its first record.
        QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(qrl()->RecNo(), 1);
        check();
    }

    void nomination()
    {
        QCOMPARE(form().QuickFindLabel1->text(), QString("Quickfind"));
        // Clicking a cell nominates its field. The label takes the column title plus QF, and the
        // box binds to that field through the query's data source.
        clickCell("SchoolRoll", 3);
        QCOMPARE(form().QuickFindLabel1->text(), QString("School Roll QF"));
        QCOMPARE(form().QuickFind1->DataField(), QString("SchoolRoll"));
        QCOMPARE(form().QuickFind1->DataSource(), m_main.dm().QRLData);
        QCOMPARE(form().QuickFind1->toolTip(), kBarHint);

        clickCell("Telephone", 5);
        QCOMPARE(form().QuickFindLabel1->text(), QString("Telephone QF"));
        QCOMPARE(form().QuickFind1->DataField(), QString("Telephone"));
        QCOMPARE(form().QuickFind1->toolTip(), kBarHint);

        // With text in the box nothing changes.
        form().QuickFind1->setText("09");
        // The click would nominate City, but the text in the box keeps Telephone.
        clickCell("City", 2);
        QCOMPARE(form().QuickFindLabel1->text(), QString("Telephone QF"));
        QCOMPARE(form().QuickFind1->DataField(), QString("Telephone"));
    }

    void typingNarrowsTheGrid()
    {
        // Nominates SchoolName, so the typed text filters on school names.
        clickCell("SchoolName", 0);
        typeQuickFind("college");
        const int rows = grid()->model()->rowCount();
        // The filter must remove some rows but not all, and the grid's row count must agree with
        // the query's record count.
        QVERIFY(rows > 0 && rows < 2562);
        QCOMPARE(rows, qrl()->RecordCount());
        for (int r = 0; r < rows; ++r)
            QVERIFY(cellOf("SchoolName", r).data().toString().contains("college", Qt::CaseInsensitive));
        // The detail heading follows the grid to the first filtered row.
        QCOMPARE(form().DBText1->text(), cellOf("SchoolName", 0).data().toString());

        // The clear button shows every row again and keeps the field.
        QTest::mouseClick(form().ClearFltrs, Qt::LeftButton);
        QCOMPARE(form().QuickFind1->text(), QString());
        QCOMPARE(grid()->model()->rowCount(), 2562);
        QCOMPARE(form().QuickFind1->DataField(), QString("SchoolName"));
        QCOMPARE(form().QuickFindLabel1->text(), QString("School Name QF"));
        // Clearing an empty box changes nothing visible.
        form().ClearFltrsClick();
        QCOMPARE(grid()->model()->rowCount(), 2562);
    }

    void titleClickSorts()
    {
        // Names are read in the order before the click, so the first row after sorting can be
        // compared with one end of this list.
        QStringList names;
        for (int r = 0; r < qrl()->RecordCount(); ++r)
            names << qrl()->DisplayTextAt(r, qrl()->FieldByName("SchoolName")->Index());
        clickTitle("SchoolName");
        const QString first = cellOf("SchoolName", 0).data().toString();
        // Either direction is accepted. The sort recorded in IndexFieldNames tells which end of
        // the earlier list must now come first.
        const bool descending = qrl()->IndexFieldNames() == "SchoolName:D";
        QCOMPARE(first, descending ? names.last() : names.first());
        // Sorting leaves the first record current.
        QCOMPARE(qrl()->RecNo(), 1);

        // With nothing left to sort, a click changes nothing ...
        clickCell("SchoolName", 0);
        // A text that no name contains leaves no rows to sort.
        typeQuickFind("no school is called this");
        QCOMPARE(grid()->model()->rowCount(), 0);
        const QString sort = qrl()->IndexFieldNames();
        clickTitle("City");
        // The click on City is ignored, and the sort expression stays as it was.
        QCOMPARE(qrl()->IndexFieldNames(), sort);
        form().ClearFltrsClick();
        // ... and the next click goes on alternating.
        clickTitle("City");
        // The direction alternates across clicks rather than per column, and the ignored click
        // does not count. If the SchoolName click sorted descending, this City click sorts
        // ascending, and the other way round.
        QCOMPARE(qrl()->IndexFieldNames(), QString(descending ? "City:A" : "City:D"));
        // Puts the SchoolName sort back for the tests that follow.
        qrl()->SetIndexFieldNames("SchoolName");
    }

    void principalClickClearsQuickFind()
    {
        clickCell("SchoolName", 0);
        typeQuickFind("school");
        QVERIFY(grid()->model()->rowCount() < 2562);
        // Emitting the click signal runs its handler without any mouse input.
        emit form().PrincipalLkCbo->OnClick();
        QCOMPARE(form().QuickFind1->text(), QString());
        // Emptying the box lifts the filter, so all 2562 rows return.
        QCOMPARE(grid()->model()->rowCount(), 2562);
    }

    void principalListMovesTheGrid()
    {
        // A separate lookup query of principals. Locating a name in it must move the main query to
        // a school with that principal.
        TDataSet *lookup = m_main.dm().QRLlookup;
        // The principal is taken from the record at index 100, so a principal known to be in the
        // data is used.
        lookup->Locate("Principal", qrl()->DisplayTextAt(100, qrl()->FieldByName("Principal")->Index()));
        QCOMPARE(current("Principal"), lookup->FieldByName("Principal")->DisplayText());
        // The grid and the heading follow the move made through the lookup.
        QCOMPARE(grid()->currentIndex().row(), qrl()->RecNo() - 1);
        QCOMPARE(form().DBText1->text(), current("SchoolName"));
    }

    void doubleClickSelectsThePhone()
    {
        // Walks forward to the first school with a telephone number, so the field has text to
        // select.
        qrl()->First();
        while (current("Telephone").isEmpty())
            qrl()->Next();
        QTest::mouseDClick(form().ADOLookup12, Qt::LeftButton);
        // A double click selects the whole text, not only the word under the pointer.
        QCOMPARE(form().ADOLookup12->selectedText(), form().ADOLookup12->text());
    }

    void roundedFieldsStayOnReactivation()
    {
        // Activation turns the three fields into borderless, rounded controls.
        form().FormActivate();
        TADOLookup *fields[] = {form().ADOLookup11, form().ADOLookup12, form().ADOLookup2};
        QList<QRegion> masks;
        QList<QRect> rects;
        for (TADOLookup *e : fields) {
            QCOMPARE(e->BorderStyle(), bsNone);
            // The editing area is inset 4 pixels on every side of the default area, so it stays
            // inside the rounded outline.
            QCOMPARE(e->EditRect(), e->DefaultEditRect().adjusted(4, 4, -4, -4));
            QVERIFY(!e->mask().isEmpty());
            // The mask leaves out the top-left corner pixel, so the corner is cut, while its
            // bounding rectangle still covers the whole control.
            QVERIFY(!e->mask().contains(QPoint(0, 0)));
            QCOMPARE(e->mask().boundingRect(), e->rect());
            masks << e->mask();
            rects << e->EditRect();
        }
        // Three more activations must leave the mask and the editing area unchanged. An inset
        // applied again would shrink the area by 4 more pixels each time.
        for (int i = 0; i < 3; ++i)
            form().FormActivate();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(fields[i]->mask(), masks[i]);
            QCOMPARE(fields[i]->EditRect(), rects[i]);
        }
    }

    void hints()
    {
        QCOMPARE(grid()->toolTip(), QString("RightClick for options..."));
        QCOMPARE(form().ClearFltrs->toolTip(), QString("Clear filters on this page"));
        QCOMPARE(form().GroupBox1->toolTip(), QString("RightClick to copy to clipboard"));
        QCOMPARE(form().GroupBox2->toolTip(), QString("RightClick to copy to clipboard"));
        // Post1 and ADOLookup17 are checked through Hint() rather than toolTip().
        QCOMPARE(form().Post1->Hint(), QString("PostalAddress1"));
        QCOMPARE(form().ADOLookup17->Hint(), QString("Region"));
        QCOMPARE(form().ADOLookup19->Hint(), QString("Hold Ctrl key down to hyperlink"));
        QCOMPARE(form().MapBtn->toolTip(), QString()); // not shown
        QCOMPARE(form().ToggleHeightBtn->toolTip(), QString("Toggle Expand window height"));
        QCOMPARE(form().ToggleWidthBtn->toolTip(), QString("Toggle Expand window width"));
        // The grid's accessible description repeats its hint.
        QCOMPARE(grid()->accessibleDescription(), grid()->toolTip());
    }

    void menus()
    {
        // Lists each action's text and marks those with an icon by a trailing asterisk, so one
        // comparison covers captions, order and icons.
        auto captions = [](QMenu *m) {
            QStringList out;
            for (QAction *a : m->actions())
                out << a->text() + (a->icon().isNull() ? "" : "*");
            return out;
        };
        QCOMPARE(captions(form().QRLPostalPopupMenu), QStringList({"Copy to clipboard*", "Exit"}));
        QCOMPARE(captions(form().QRLPhysicalPopupMenu), QStringList({"Copy to clipboard*", "Exit"}));
        QCOMPARE(captions(form().QRLGridPopupMenu),
                 QStringList({"  Manage column positions*", "  Copy visible colums to clipboard for Excel*", "Exit"}));
        // The grid's popup is the menu just checked.
        QCOMPARE(grid()->PopupMenu(), form().QRLGridPopupMenu);
    }

    void splitterChangesOnlyTheSplit()
    {
        const QRect quickFind = form().QuickFind1->geometry();
        TSplitter *bar = form().Splitter1;
        // Presses one pixel into the bar, drags 50 pixels up and releases. Positions are local to
        // the bar, so the move is at y 1 - 50 = -49, and the move event reports the left button as
        // still held.
        const QPoint start = bar->mapToGlobal(QPoint(10, 1));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 1), QPointF(start), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(10, -49), QPointF(start + QPoint(0, -50)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, -49), QPointF(start + QPoint(0, -50)),
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(bar, &release);
        // The top panel shrinks by 50, from 265 to 215. The client panel grows from 223 to 273 and
        // starts at 215 + 3 = 218.
        QTRY_COMPARE(form().TopPanel->height(), 215);
        QTRY_COMPARE(form().ClientPanel->geometry(), QRect(0, 218, 784, 273));
        // Controls in the top panel keep their places. The quick-find box at y 223 now lies below
        // the panel's bottom edge and is cut off rather than moved.
        QCOMPARE(form().QuickFind1->geometry(), quickFind);
        // A drag far beyond the top is clamped to the splitter's minimum.
        QCOMPARE(bar->HeightFor(-1000), bar->MinSize()); // never below the minimum
        // Restores the 265 height as a fixed height for the tests that follow.
        form().TopPanel->setFixedHeight(265);
    }

    void narrowingKeepsTogglesRight()
    {
        const QRect quickFind = form().QuickFind1->geometry();
        form().resize(600, 491);
        QTRY_COMPARE(form().TopPanel->width(), 600);
        // The buttons keep their 63 and 34 pixel distances from the right edge. At 784 wide these
        // gave 721 and 750 in places_data.
        QCOMPARE(form().ToggleHeightBtn->pos(), QPoint(600 - 63, 0));
        QCOMPARE(form().ToggleWidthBtn->pos(), QPoint(600 - 34, 0));
        // The quick-find box keeps its place measured from the top left.
        QCOMPARE(form().QuickFind1->geometry(), quickFind);
    }

    void tabOrder()
    {
        // Keyboard focus moves only within the active window, so the test waits for activation
        // before tabbing.
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().QuickFind1->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        // Thirty Tab presses from the quick-find box give 31 names, counting the start. The walk
        // ends on the grid.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        const QStringList expected = {
            "QuickFind1", "Post1", "Post2", "Post3", "Post4", "PrincipalLkCbo", "ADOLookup11", "ADOLookup19",
            "ADOLookup13", "ADOLookup14", "ADOLookup16", "ADOLookup17", "Memo2", "Memo1",
            "ADOLookup1", "ADOLookup3", "ADOLookup4", "ADOLookup5", "ADOLookup7", "ADOLookup8", "ADOLookup20",
            "ADOLookup6", "ADOLookup15", "ADOLookup18", "ADOLookup21", "ADOLookup12", "ADOLookup10", "ADOLookup2",
            "ToggleHeightBtn", "ToggleWidthBtn", "QRLGrid"};
        QCOMPARE(walked, expected);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        for (auto [n, a] : {std::pair{"QuickFind1", "Quick find"}, {"QRLGrid", "Schools"}, {"ClearFltrs", "Clear filters"},
                            {"MapBtn", "Show map"}, {"ToggleHeightBtn", "Toggle window height"},
                            {"ToggleWidthBtn", "Toggle window width"}, {"GroupBox1", "Postal Address"},
                            {"GroupBox2", "Physical Address"}, {"PrincipalLkCbo", "Principal"},
                            {"ADOLookup11", "Email"}, {"ADOLookup12", "Telephone"}, {"ADOLookup2", "Fax"},
                            {"ADOLookup19", "Website"}, {"ADOLookup17", "Territorial_Authority"},
                            {"ADOLookup1", "SchoolRoll"}, {"ADOLookup10", "Decile"}, {"ADOLookup15", "SchoolType"},
                            {"ADOLookup18", "Ward"}, {"ADOLookup21", "Gender"}, {"Post1", "PostalAddress1"}})
            QTest::newRow(n) << QString(n) << QString(a);
    }
    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        auto *w = form().findChild<QWidget *>(name);
        QVERIFY(w);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        // The name that the accessibility layer reports for the control.
        QCOMPARE(iface->text(QAccessible::Name), accessible);
    }

    void accessibleGridAndHeading()
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid());
        // The grid reports itself as a table, with all 2562 rows.
        QAccessibleTableInterface *table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2562);
        // The header cell of the SchoolName column must carry the grid's title, not the field
        // name.
        QAccessibleInterface *cell = table->cellAt(0, cellOf("SchoolName", 0).column());
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QString("School Name"));
        // The table's columns come in display order, titled as the grid shows them.
        const QStringList titles = {"School Number", "School Name", "Telephone", "Fax", "Email", "Website", "Principal"};
        // cellAt takes the display column, so title c must match the c-th column as shown.
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(table->cellAt(0, c)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                     titles[c]);
        // Display column 1 is School Name.
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), current("SchoolName"));
        QAccessibleInterface *heading = QAccessible::queryAccessibleInterface(form().DBText1);
        // The heading label's accessible name is its text, the current school's name.
        QCOMPARE(heading->text(QAccessible::Name), current("SchoolName"));
    }
};

// The tests create widgets, so the runner creates a full application object.
QTEST_MAIN(TestMainform)
#include "tst_mainform.moc"
