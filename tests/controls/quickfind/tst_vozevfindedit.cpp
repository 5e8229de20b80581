// The quick-find edit against the real data-access layer, on a small
// in-memory table of schools.
#include "VolFndEd.h"

#include <DataSet.h>
#include <DataSource.h>
#include <Messages.h>

#include <QApplication>
#include <QImage>
#include <QMetaProperty>
#include <QtTest>

#include <memory>

namespace {

// Message service stub that records each shown text and kind and answers Ok, so errors raised from
// the timer path can be checked with no dialog; Beep does nothing.
class RecordedMessages : public MessageService
{
public:
    Answer Show(const QString &text, Kind kind, QWidget *) override
    {
        texts << text;
        kinds << kind;
        return Ok;
    }
    void Beep() override {}
    QStringList texts;
    QList<Kind> kinds;
};

// Builds and returns an unopened six-row school table. The values follow AddField order.
std::unique_ptr<TMemDataSet> makeSchools()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    ds->AddField("Opened", ftDate);
    ds->AddField("Boarding", ftBoolean);
    // Names the filter language cannot parse unquoted: every expression on
    // them is rejected.
    ds->AddField("Roll Count", ftSingle);
    ds->AddField("Other Name", ftString, 255);
    ds->AddField("Region", ftString, 255, fkCalculated);
    const struct { const char *name; float roll; QDate opened; bool boarding; } rows[] = {
        {"Aberdeen School", 120, QDate(2000, 2, 1), false},
        {"Bay View College", 640, QDate(1999, 12, 31), true},
        {"Deen High", 12, QDate(2000, 2, 1), false},
        {"\xc4\x80whina School", 99, QDate(2010, 5, 6), false},
        {"O'Neill's Academy", 1234, QDate(1985, 1, 1), true},
        {"Bay View College Annex", 100, QDate(2001, 1, 1), false},
    };
    for (const auto &r : rows) {
        const QString name = QString::fromUtf8(r.name);
        // Roll Count gets the roll and Other Name gets the name, so those columns hold searchable
        // data. Region, a calculated field, gets a null.
        ds->AppendRecordValues({name, r.roll, r.opened, r.boarding, r.roll, name, QVariant()});
    }
    return ds;
}

// Joins the display text of column 0 of the visible rows with '|'. For example, a filter on "Coll"
// yields "Bay View College|Bay View College Annex".
QString names(TDataSet &ds)
{
    QStringList out;
    for (int row = 0; row < ds.RecordCount(); ++row)
        out << ds.DisplayTextAt(row, 0);
    return out.join(u'|');
}

// All six names in insertion order: the view of an unfiltered, unsorted dataset.
const QString kAll = QStringLiteral(
    "Aberdeen School|Bay View College|Deen High|\u0100whina School|O'Neill's Academy|"
    "Bay View College Annex");

// Types text the way a keyboard does, one event per character.
void type(QWidget *w, const QString &text)
{
    // Key_unknown with the character as event text makes the edit insert it from the text, bars
    // included.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void backspace(QWidget *w, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(w, Qt::Key_Backspace);
}

} // namespace

// Each slot runs on a fresh dataset, source and edit built by init and torn down by cleanup.
class TestVozevFindEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsAndWriteRules();
    void dataFieldSetsHint();
    void dataSourceRemoval();
    void typingRunsOneSearchAfterThePause();
    void normalisationRewritesTheBox();
    void loneBarInEmptyBox();
    void deletingAllTextGivesStateBack();
    void filterExpressions_data();
    void filterExpressions();
    void uniqueMatchSwitchesToFullValue();
    void ownRecordFilterStaysChained();
    void ownFilterWithoutFilteringIsNotConsulted();
    void clearSearchAndClearFilter();
    void customFilter();
    void navigate();
    void lookAheadAtStart();
    void lookAheadAnywhere();
    void rejectedExpressions();
    void errorsFromTheTimerAreShown();
    void searchEndsSilentlyWithoutField();
    void destroyGivesStateBack();
    void lookAheadPainting_data();
    void lookAheadPainting();

private:
    // Per-test fixtures. The edit is a child of window, so resetting window destroys it.
    std::unique_ptr<TMemDataSet> ds;
    std::unique_ptr<TDataSource> src;
    std::unique_ptr<QWidget> window;
    TVozevFindEdit *edit = nullptr;
    // changed counts OnChanged (searches that ran). changes counts OnChange (text edits), and
    // changeTexts keeps the box text seen by each.
    int changed = 0;
    int changes = 0;
    QStringList changeTexts;

    // Sets the source before the field, because a field resolves only with a source attached. It
    // sets the style before the mode, because the navigate style forces the mode back to first
    // position.
    void bind(const QString &field, TVozevFindStyle style, TVozevFindMode mode);
    void runPendingSearch();
    bool hooked() const
    {
        // True when the dataset's record filter is this edit's FilterRecord, meaning the edit has
        // hooked the dataset.
        return ds->OnFilterRecord() == TFilterRecordEvent::Method(edit, &TVozevFindEdit::FilterRecord);
    }
};

void TestVozevFindEdit::init()
{
    ds = makeSchools();
    ds->Open();
    src = std::make_unique<TDataSource>();
    src->SetDataSet(ds.get());
    window = std::make_unique<QWidget>();
    edit = new TVozevFindEdit(window.get());
    edit->setObjectName("QuickFind1");
    edit->resize(300, 24);
    changed = 0;
    changes = 0;
    changeTexts.clear();
    // Every OnChanged must come from the edit under test.
    connect(edit, &TVozevFindEdit::OnChanged, this, [this] {
        QCOMPARE(sender(), edit);
        ++changed;
    });
    connect(edit, &TVozevFindEdit::OnChange, this, [this] {
        ++changes;
        changeTexts << edit->text();
    });
}

void TestVozevFindEdit::cleanup()
{
    // The window goes first, so the edit is destroyed while source and dataset still exist and can
    // unhook from them.
    window.reset();
    edit = nullptr;
    src.reset();
    ds.reset();
    // Pops one override cursor; the check then fails if a test left more than one behind.
    QApplication::restoreOverrideCursor();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestVozevFindEdit::bind(const QString &field, TVozevFindStyle style, TVozevFindMode mode)
{
    edit->SetDataSource(src.get());
    edit->SetDataField(field);
    edit->SetFindStyle(style);
    edit->SetFindMode(mode);
}

// Fires the search delay at once, as the timer would after the pause.
void TestVozevFindEdit::runPendingSearch()
{
    QTimer *delay = edit->SearchDelayTimer();
    if (delay->isActive())
        QVERIFY(QMetaObject::invokeMethod(delay, "timeout"));
    // After the fired timeout, no search may remain pending.
    QVERIFY(!edit->SearchPending());
}

void TestVozevFindEdit::defaultsAndWriteRules()
{
    QCOMPARE(edit->LookAheadFade(), 40);
    QCOMPARE(edit->DataField(), QString());
    QCOMPARE(edit->DataSource(), nullptr);
    QCOMPARE(edit->FindStyle(), vfsNavigate);
    QCOMPARE(edit->FindMode(), vfmFirstPos);
    QVERIFY(edit->IgnoreCase());
    QVERIFY(!edit->EscapeApostrophes());
    QVERIFY(!edit->FindWithUPPER());
    QVERIFY(!edit->LookAheadFound());
    QVERIFY(!edit->SearchPending());
    QCOMPARE(edit->accessibleName(), QStringLiteral("Quick find"));

    // Navigate only finds from the start.
    edit->SetFindMode(vfmAnyPos);
    // Under vfsNavigate, asking for vfmAnyPos is refused, and switching back to navigate resets
    // the mode.
    QCOMPARE(edit->FindMode(), vfmFirstPos);
    edit->SetFindStyle(vfsFilter);
    edit->SetFindMode(vfmAnyPos);
    QCOMPARE(edit->FindMode(), vfmAnyPos);
    edit->SetFindStyle(vfsNavigate);
    QCOMPARE(edit->FindMode(), vfmFirstPos);

    // The styles are real enumerations to the property system.
    const QMetaObject *mo = edit->metaObject();
    const QMetaProperty style = mo->property(mo->indexOfProperty("FindStyle"));
    QVERIFY(style.isEnumType());
    QCOMPARE(style.enumerator().valueToKey(vfsLookAhead), "vfsLookAhead");
    // Setting the style through the property system with an enum QVariant works like SetFindStyle.
    QVERIFY(edit->setProperty("FindStyle", QVariant::fromValue(vfsCustomFilter)));
    QCOMPARE(edit->FindStyle(), vfsCustomFilter);
}

void TestVozevFindEdit::dataFieldSetsHint()
{
    edit->setToolTip("from the form");
    // Without a data source no field resolves, so the hint stays.
    edit->SetDataField("SchoolRoll");
    QCOMPARE(edit->toolTip(), QStringLiteral("from the form"));
    edit->SetDataSource(src.get());
    QCOMPARE(edit->toolTip(), QStringLiteral("from the form"));
    // Written again with a source attached, the field chooses the hint.
    edit->SetDataField("SchoolRoll");
    QCOMPARE(edit->toolTip(), QStringLiteral("Any char/number and word separator bar(I)\n"
                                             "The bar (I) acts like an AND."));
    QCOMPARE(edit->accessibleDescription(), edit->toolTip());
    edit->SetDataField("Opened");
    QCOMPARE(edit->toolTip(), QStringLiteral("Numbers and chars /, <, >, =, >=, <= , <> only."));
    edit->SetDataField("Boarding");
    QCOMPARE(edit->toolTip(), QStringLiteral("Words true or false only please"));
    edit->SetDataField("Region");
    // A calculated field and a missing field get the same refusal hint.
    QCOMPARE(edit->toolTip(), QStringLiteral("This column cannot be searched or sorted!"));
    edit->SetDataField("NoSuchField");
    QCOMPARE(edit->toolTip(), QStringLiteral("This column cannot be searched or sorted!"));
}

void TestVozevFindEdit::dataSourceRemoval()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    QCOMPARE(edit->DataSource(), src.get());
    src.reset();
    // Destroying the source clears the edit's pointer. Typing then runs no search and filters
    // nothing.
    QCOMPARE(edit->DataSource(), nullptr);
    type(edit, "abc");
    runPendingSearch();
    QCOMPARE(changed, 0);
    QVERIFY(!ds->Filtered());
}

void TestVozevFindEdit::typingRunsOneSearchAfterThePause()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    QStringList searched;
    connect(edit, &TVozevFindEdit::OnChanged, this, [&] { searched << ds->Filter(); });
    QTimer *delay = edit->SearchDelayTimer();
    // One 100 ms single-shot wait; every key restarts it.
    QCOMPARE(delay->interval(), 100);
    QVERIFY(delay->isSingleShot());
    for (const char *key : {"a", "b", "c"}) {
        delay->stop(); // each key must start the wait again
        QTest::keyClicks(edit, key);
        QVERIFY(delay->isActive());
        QVERIFY(searched.isEmpty());
        QVERIFY(edit->SearchPending());
    }
    runPendingSearch();
    // Three keys give a single search over the whole text.
    QCOMPARE(searched, QStringList{"(SchoolName like '%abc%')"});
    QCOMPARE(edit->SearchText(), QStringLiteral("abc"));
    // OnChange fires once per key, while OnChanged fired once for the search.
    QCOMPARE(changes, 3);
}

void TestVozevFindEdit::normalisationRewritesTheBox()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    edit->SetFindWithUPPER(true);
    type(edit, QStringLiteral("\u0101wh||"));
    // The repeated bar collapses to one, leaving four characters with the caret at 4.
    QCOMPARE(edit->text(), QStringLiteral("\u0101wh|"));
    QCOMPARE(edit->cursorPosition(), 4);
    QVERIFY(!edit->hasSelectedText());
    // The rewrite is a change of its own; every notice sees normalised text.
    QCOMPARE(changeTexts.last(), QStringLiteral("\u0101wh|"));
    runPendingSearch();
    // UPPER wraps both the field and the pattern, so the typed lower-case text matches the
    // capitalised name.
    QCOMPARE(ds->Filter(), QStringLiteral("(UPPER(SchoolName) like UPPER('%\u0101wh%'))"));
    QCOMPARE(names(*ds), QStringLiteral("\u0100whina School"));

    // Text typed in the middle still leaves the caret at the end.
    edit->setCursorPosition(1);
    type(edit, "x");
    QCOMPARE(edit->text(), QStringLiteral("\u0101xwh|"));
    // The character typed at position 1 lands there, but the caret moves to the end, 5.
    QCOMPARE(edit->cursorPosition(), 5);
}

void TestVozevFindEdit::loneBarInEmptyBox()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    type(edit, "|");
    // A bar alone in an empty box is removed, and the resulting empty text is what OnChange
    // reports.
    QCOMPARE(edit->text(), QString());
    QCOMPARE(changeTexts.last(), QString());
    runPendingSearch();
    QCOMPARE(changed, 0);
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());

    // A dataset filtering on its own is left alone: nothing was taken from it.
    const TFilterRecordEvent own([](TDataSet &d, bool &a) { a = d.FieldByName("SchoolRoll")->AsFloat() > 100; });
    ds->SetOnFilterRecord(own);
    ds->SetFiltered(true);
    type(edit, "|");
    runPendingSearch();
    QVERIFY(ds->OnFilterRecord() == own);
    QVERIFY(ds->Filtered());
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School|Bay View College|O'Neill's Academy"));
}

void TestVozevFindEdit::deletingAllTextGivesStateBack()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    type(edit, "Coll");
    runPendingSearch();
    QCOMPARE(changed, 1);
    QVERIFY(hooked());
    QVERIFY(ds->Filtered());
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|Bay View College Annex"));
    // Filter style also reports a found value.
    QVERIFY(edit->LookAheadFound());

    backspace(edit, 4);
    QCOMPARE(edit->text(), QString());
    runPendingSearch();
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());
    // Emptying the box unhooks and stops filtering but leaves the last expression in Filter.
    QCOMPARE(ds->Filter(), QStringLiteral("(SchoolName like '%Coll%')"));
    QCOMPARE(names(*ds), kAll);
    // The emptying search does not fire OnChanged.
    QCOMPARE(changed, 1);

    // The next search hooks again.
    type(edit, "x");
    runPendingSearch();
    QVERIFY(hooked());
}

void TestVozevFindEdit::filterExpressions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("rows");

    // Expected filter strings, some with a leading blank, and the surviving rows, joined with '|'.
    QTest::newRow("text, any case")
        << "SchoolName" << "bay|annex" << true
        << "(UPPER(SchoolName) like UPPER('%bay%')) AND (UPPER(SchoolName) like UPPER('%annex%'))"
        << "Bay View College Annex";
    QTest::newRow("apostrophe")
        << "SchoolName" << "o'neill" << true
        << "(UPPER(SchoolName) like UPPER('%o''neill%'))" << "O'Neill's Academy";
    // Without UPPER the like stays case-sensitive, so "view" matches no row.
    QTest::newRow("case-sensitive like, case-insensitive record test")
        << "SchoolName" << "view" << false << "(SchoolName like '%view%')" << "";
    QTest::newRow("number")
        << "SchoolRoll" << ">=640" << true << "(SchoolRoll >= 640)"
        << "Bay View College|O'Neill's Academy";
    // The short date format set below turns 1-1-2000 into '1/01/2000'. The rows kept open on
    // 1999-12-31 and in 1985.
    QTest::newRow("date")
        << "Opened" << "<1-1-2000" << true << " (Opened < '1/01/2000')"
        << "Bay View College|O'Neill's Academy";
    QTest::newRow("boolean")
        << "Boarding" << "true" << true << " (Boarding = 'true')"
        << "Bay View College|O'Neill's Academy";
}

void TestVozevFindEdit::filterExpressions()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, upper);
    QFETCH(QString, filter);
    QFETCH(QString, rows);

    // Only the short date format is set; the date row depends on it.
    QuickFind::RegionalSettings nz;
    nz.ShortDateFormat = QStringLiteral("d/MM/yyyy");
    edit->SetFormatSettings(nz);
    bind(field, vfsFilter, vfmAnyPos);
    // Doubles apostrophes in the pattern, giving o''neill in the apostrophe row.
    edit->SetEscapeApostrophes(true);
    edit->SetFindWithUPPER(upper);
    type(edit, typed);
    runPendingSearch();
    QCOMPARE(ds->Filter(), filter);
    QVERIFY(ds->Filtered());
    QCOMPARE(names(*ds), rows);
    QCOMPARE(changed, 1);
}

void TestVozevFindEdit::uniqueMatchSwitchesToFullValue()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    // Without UPPER the expression matches "deen" in "Aberdeen" only, though
    // the record test alone would also take "Deen High".
    type(edit, "deen");
    runPendingSearch();
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School"));
    QCOMPARE(edit->text(), QStringLiteral("deen"));
    // With one row left, SearchText switches from the typed text to the found row's full value.
    QCOMPARE(edit->SearchText(), QStringLiteral("Aberdeen School"));
    QVERIFY(edit->LookAheadShown());
    QVERIFY(edit->LookAheadFound());

    // With the expression gone the record test alone decides, by the full value.
    ds->SetFilter(QString());
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School"));

    // Until the next change.
    backspace(edit, 1);
    // Any change of text drops the full value again.
    QCOMPARE(edit->SearchText(), QStringLiteral("dee"));
    QVERIFY(!edit->LookAheadShown());
    ds->SetFilter(QString());
    ds->SetIndexFieldNames("SchoolName");
    // Sorted by name so the record test's two survivors come in a fixed order.
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School|Deen High"));
}

void TestVozevFindEdit::ownRecordFilterStaysChained()
{
    const TFilterRecordEvent own([](TDataSet &d, bool &a) { a = d.FieldByName("SchoolRoll")->AsFloat() >= 100; });
    ds->SetFilter("SchoolRoll < 1000");
    ds->SetOnFilterRecord(own);
    ds->SetFiltered(true);
    // Both the expression (rolls below 1000) and the own test (rolls from 100) must pass: Aberdeen
    // 120, Bay View 640 and Annex 100 do. O'Neill's 1234 fails the expression.
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School|Bay View College|Bay View College Annex"));

    bind("SchoolName", vfsFilter, vfmAnyPos);
    edit->SetFindWithUPPER(true);
    type(edit, "school");
    runPendingSearch();
    QVERIFY(hooked());
    // The quick find's expression replaces the dataset's, its record test is chained.
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School"));

    backspace(edit, 6);
    runPendingSearch();
    QVERIFY(ds->OnFilterRecord() == own);
    QVERIFY(ds->Filtered());
    // A filtering dataset gets its own expression back, not the last search.
    QCOMPARE(ds->Filter(), QStringLiteral("SchoolRoll < 1000"));
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School|Bay View College|Bay View College Annex"));
}

// An own handler is installed while filtering is off.
void TestVozevFindEdit::ownFilterWithoutFilteringIsNotConsulted()
{
    int calls = 0;
    const TFilterRecordEvent own([&](TDataSet &, bool &a) {
        ++calls;
        a = false;
    });
    ds->SetOnFilterRecord(own);
    bind("SchoolName", vfsFilter, vfmAnyPos);
    type(edit, "Bay");
    runPendingSearch();
    // The edit's test never calls the inactive handler.
    QCOMPARE(calls, 0);
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|Bay View College Annex"));
    edit->ClearSearch();
    // ClearSearch restores the handler and leaves filtering off.
    QVERIFY(ds->OnFilterRecord() == own);
    QVERIFY(!ds->Filtered());
}

void TestVozevFindEdit::clearSearchAndClearFilter()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    type(edit, "bay");
    runPendingSearch();
    QVERIFY(hooked());

    edit->ClearSearch();
    // ClearSearch keeps the box text, drops the search, unhooks and leaves the expression.
    // ClearFilter below also empties the expression.
    QCOMPARE(edit->text(), QStringLiteral("bay"));
    QCOMPARE(edit->SearchText(), QString());
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());
    QCOMPARE(ds->Filter(), QStringLiteral("(SchoolName like '%bay%')"));

    // Emptying the box re-arms the timer; ClearSearch disarms it again.
    edit->setText(QString());
    QVERIFY(edit->SearchPending());
    edit->ClearSearch();
    QVERIFY(!edit->SearchPending());
    // The cleared pending search never ran, so OnChanged stays at one.
    QCOMPARE(changed, 1);

    type(edit, "bay");
    runPendingSearch();
    edit->ClearFilter();
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());
    QCOMPARE(ds->Filter(), QString());
    QCOMPARE(edit->text(), QStringLiteral("bay"));
}

void TestVozevFindEdit::customFilter()
{
    TDataSet *seen = nullptr;
    // The handler finds accept already true. It keeps rolls above 500: Bay View 640 and O'Neill's
    // 1234.
    edit->SetOnCustomFilter([&](TVozevFindEdit *sender, TDataSet *d, bool &accept) {
        QCOMPARE(sender, edit);
        QVERIFY(accept);
        seen = d;
        accept = d->FieldByName("SchoolRoll")->AsFloat() > 500;
    });
    bind("SchoolName", vfsCustomFilter, vfmAnyPos);
    type(edit, "x");
    runPendingSearch();
    QCOMPARE(seen, ds.get());
    QVERIFY(ds->Filtered());
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|O'Neill's Academy"));
    QCOMPARE(changed, 1);

    // Emptying the box leaves the filtering as it is.
    backspace(edit, 1);
    runPendingSearch();
    // Emptying the box in custom-filter style keeps the hook and the filtering, with no new
    // OnChanged.
    QVERIFY(hooked());
    QVERIFY(ds->Filtered());
    QCOMPARE(changed, 1);

    edit->ClearSearch();
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());

    // Without a handler the record test compares the text.
    edit->SetOnCustomFilter({});
    type(edit, "ACAD");
    runPendingSearch();
    // The case rule is ignore case by default, so "ACAD" finds "Academy".
    QCOMPARE(names(*ds), QStringLiteral("O'Neill's Academy"));
}

void TestVozevFindEdit::navigate()
{
    bind("SchoolName", vfsNavigate, vfmFirstPos);
    edit->SetEscapeApostrophes(true);
    type(edit, "o'n");
    runPendingSearch();
    QVERIFY(edit->LookAheadFound());
    QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QStringLiteral("O'Neill's Academy"));
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());
    // Navigate moves the current record only: no hook, no filter and no OnChanged.
    QCOMPARE(changed, 0);

    // First position only.
    edit->Find("neill");
    QVERIFY(!edit->LookAheadFound());
    QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QStringLiteral("O'Neill's Academy"));
    // Find does not rewrite the box text.
    QCOMPARE(edit->text(), QStringLiteral("o'n"));
}

void TestVozevFindEdit::lookAheadAtStart()
{
    bind("SchoolName", vfsLookAhead, vfmFirstPos);
    type(edit, "bay");
    runPendingSearch();
    QVERIFY(edit->LookAheadFound());
    QCOMPARE(edit->LookAheadText(), QStringLiteral("Bay View College"));
    QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QStringLiteral("Bay View College"));
    QVERIFY(edit->LookAheadShown());
    // The look-ahead at the start hooks the dataset without turning filtering on.
    QVERIFY(hooked());
    QVERIFY(!ds->Filtered());
    QCOMPARE(changed, 1);

    type(edit, "z");
    // A keystroke hides the shown look-ahead before its search runs.
    QVERIFY(!edit->LookAheadShown());
    runPendingSearch();
    QVERIFY(!edit->LookAheadFound());
    QCOMPARE(edit->LookAheadText(), QString());
    // A look-ahead that finds nothing still counts as a search in OnChanged.
    QCOMPARE(changed, 2);

    // Numbers other than integers have no look-ahead.
    edit->SetDataField("SchoolRoll");
    edit->Find("12");
    QCOMPARE(changed, 2);
}

void TestVozevFindEdit::lookAheadAnywhere()
{
    bind("SchoolName", vfsLookAhead, vfmAnyPos);
    edit->SetFindWithUPPER(true); // never used by a look-ahead
    type(edit, "View");
    runPendingSearch();
    // At any position the look-ahead filters with a case-sensitive like, with no UPPER, and shows
    // no suffix.
    QCOMPARE(ds->Filter(), QStringLiteral("(SchoolName like '%View%')"));
    QVERIFY(ds->Filtered());
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|Bay View College Annex"));
    QVERIFY(edit->LookAheadFound());
    QCOMPARE(edit->LookAheadText(), QStringLiteral("Bay View College"));
    QVERIFY(!edit->LookAheadShown());

    backspace(edit, 4);
    runPendingSearch();
    // Emptying the box restores the unfiltered, unhooked dataset.
    QVERIFY(!ds->Filtered());
    QVERIFY(!ds->OnFilterRecord());
}

void TestVozevFindEdit::rejectedExpressions()
{
    // Rule A: an expression rejected while filtering goes on is ignored.
    bind("Other Name", vfsFilter, vfmAnyPos);
    // Each rule pushes an override cursor, and after Find none is left.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    edit->Find("bay");
    QVERIFY(!ds->Filtered());
    QCOMPARE(changed, 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // Rule B: filtering goes off again, and the error goes no further.
    edit->SetDataField("Roll Count");
    QApplication::setOverrideCursor(Qt::CrossCursor);
    edit->Find("5");
    QVERIFY(!ds->Filtered());
    QCOMPARE(changed, 2);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // ... but while filtering is on, setting the expression is what fails,
    // and that error reaches the caller with the dataset as it was.
    ds->SetFilter("SchoolRoll > 600");
    ds->SetFiltered(true);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    // The error escapes Find, while filter text and rows stay as they were.
    QVERIFY_THROWS_EXCEPTION(EFilterError, edit->Find("5"));
    QCOMPARE(ds->Filter(), QStringLiteral("SchoolRoll > 600"));
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|O'Neill's Academy"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(changed, 2);

    // Rule C: the error reaches the caller, the cursor is still the default.
    edit->SetDataField("Other Name");
    edit->SetFindStyle(vfsLookAhead);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    // Two pushed cursors are both gone after the error.
    QApplication::setOverrideCursor(Qt::IBeamCursor);
    QVERIFY_THROWS_EXCEPTION(EFilterError, edit->Find("bay"));
    QVERIFY(!ds->Filtered());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(changed, 2);
}

void TestVozevFindEdit::errorsFromTheTimerAreShown()
{
    RecordedMessages messages;
    MessageService *previous = SetMessages(&messages);
    // The previous message service is restored even when a failed check returns early.
    auto restore = qScopeGuard([&] { SetMessages(previous); });
    bind("Other Name", vfsLookAhead, vfmAnyPos);
    type(edit, "bay");
    runPendingSearch();
    // An error on the timer path is shown once, as Error, instead of escaping.
    QCOMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.kinds.first(), MessageService::Error);
    QVERIFY(!messages.texts.first().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestVozevFindEdit::searchEndsSilentlyWithoutField()
{
    bind("NoSuchField", vfsFilter, vfmAnyPos);
    edit->Find("bay");
    QCOMPARE(changed, 0);
    // With an unknown field, Find hooks but filters nothing and fires no OnChanged.
    QVERIFY(hooked()); // the hook does not depend on the field
    QVERIFY(!ds->Filtered());

    edit->SetDataField("SchoolName");
    ds->Close();
    // A closed dataset ends the search silently too.
    edit->Find("bay");
    QCOMPARE(changed, 0);
}

void TestVozevFindEdit::destroyGivesStateBack()
{
    bind("SchoolName", vfsFilter, vfmAnyPos);
    type(edit, "bay");
    runPendingSearch();
    QVERIFY(hooked());
    // Deleting the edit unhooks the dataset and turns filtering off.
    delete edit;
    edit = nullptr;
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());

    // Going down with its window it lets go as well: nothing is left to call
    // into a dead object.
    edit = new TVozevFindEdit(window.get());
    bind("SchoolName", vfsCustomFilter, vfmAnyPos);
    edit->Find("bay");
    QVERIFY(hooked());
    // Destroying the window takes the child edit down, and it unhooks too.
    window.reset();
    edit = nullptr;
    QVERIFY(!ds->OnFilterRecord());
    QVERIFY(!ds->Filtered());
    // Turning filtering on with an empty expression shows all rows, so no record test from the
    // dead edit is left behind.
    ds->SetFilter(QString());
    ds->SetFiltered(true);
    QCOMPARE(names(*ds), kAll);
}

void TestVozevFindEdit::lookAheadPainting_data()
{
    // gap is the pixel offset the test expects between the typed text and the faded rest, per
    // frame setting.
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("gap");
    QTest::newRow("flat") << false << 1;
    QTest::newRow("framed") << true << 0;
}

void TestVozevFindEdit::lookAheadPainting()
{
    QFETCH(bool, frame);
    QFETCH(int, gap);

    QFont font = edit->font();
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias); // every text pixel in the pen's colour
    edit->setFont(font);
    edit->setFrame(frame);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    edit->setPalette(pal);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    edit->clearFocus(); // no caret in the pictures
    bind("SchoolName", vfsLookAhead, vfmFirstPos);
    type(edit, "bay");
    // The picture before the search, used to check that the found value covers the typed text
    // exactly.
    const QImage typed = edit->grab().toImage();
    runPendingSearch();
    QVERIFY(edit->LookAheadShown());
    const QColor faded = edit->LookAheadColor();
    // With black text on white and fade 40, the look-ahead colour is 0x2a2a2a.
    QCOMPARE(faded, QColor(0x2a, 0x2a, 0x2a));

    const QImage image = edit->grab().toImage();
    int firstFaded = -1;
    int firstTyped = -1;
    int lastTyped = -1;
    // Scans columns left to right, so the first hits are the leftmost pixel columns.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y) & 0xffffff;
            if (p == (faded.rgb() & 0xffffff) && firstFaded < 0)
                firstFaded = x;
            if (p == 0 && firstTyped < 0)
                firstTyped = x;
            if (p == 0 && x > lastTyped)
                lastTyped = x;
        }
    }
    QVERIFY(firstFaded > 0);
    // The typed text in the pen colour, then the rest of the value faded,
    // from where the typed text ends.
    const QFontMetrics fm(font);
    // Subtracting the left bearing of 'b' gives the pen position where the text starts.
    const int textStart = firstTyped - fm.leftBearing(u'b');
    if (!frame)
        QCOMPARE(textStart, 2);
    // The rest of "Bay View College" after "bay" begins with the blank.
    const int restStart = textStart + fm.horizontalAdvance("bay") + gap
        + fm.horizontalAdvance(" ") + fm.leftBearing(u'V');
    // Every typed pixel lies left of every faded one.
    QVERIFY2(lastTyped < firstFaded, qPrintable(QStringLiteral("%1 %2").arg(lastTyped).arg(firstFaded)));
    QVERIFY2(qAbs(firstFaded - restStart) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(firstFaded).arg(restStart).arg(textStart)));
    // The found value lies exactly over the typed text.
    const int typedRight = textStart + fm.horizontalAdvance("bay");
    QCOMPARE(image.copy(0, 0, typedRight, image.height()), typed.copy(0, 0, typedRight, typed.height()));

    // A stronger fade is lighter still.
    edit->SetLookAheadFade(120);
    QVERIFY(edit->LookAheadColor().lightness() > faded.lightness());
    edit->SetLookAheadFade(40);

    // A change of text wipes the look-ahead.
    type(edit, "x");
    QVERIFY(!edit->LookAheadShown());
    const QImage plain = edit->grab().toImage();
    // Not one pixel may keep the faded colour.
    for (int x = 0; x < plain.width(); ++x)
        for (int y = 0; y < plain.height(); ++y)
            QVERIFY((plain.pixel(x, y) & 0xffffff) != (faded.rgb() & 0xffffff));
}

QTEST_MAIN(TestVozevFindEdit)
#include "tst_vozevfindedit.moc"
