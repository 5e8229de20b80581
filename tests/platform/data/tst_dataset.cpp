/*
 * Tests the in-memory dataset built by makeSchools and makeSchoolsWithNulls: display text, field
 * lookup, sorting, Locate, cursor movement, number ranges, filter handlers, link notices, buffer
 * windows, field links and editing. Each slot builds and opens its own dataset, so no slot depends
 * on another. The only shared state is the default locale, which initTestCase pins and
 * cleanupTestCase restores. Views are compared through names(*ds), which the expected strings show
 * as the SchoolName values of the current view joined by '|'. Notices are compared through
 * RecordingLink, which a TDataSource ties to the dataset, so each notice and its order shows up as
 * one letter.
 */
#include "DataSource.h"
#include "Fixture.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Records the notices a link receives, one letter each.
class RecordingLink : public TDataLink
{
public:
    // One letter per notice, in arrival order. Tests clear it right before the step they check, so
    // the "AC" sent on opening does not count against later steps.
    QString log;
    // Stays -1 until the first scroll notice. After that it holds the window row the link reported
    // while handling that notice.
    int activeRecordSeen = -1;

protected:
    // Letters: A active, C dataset changed, S scrolled, R record changed, E editing, U update
    // data, L layout changed.
    void ActiveChanged() override { log += u'A'; }
    void DataSetChanged() override { log += u'C'; }
    void DataSetScrolled(int) override { log += u'S'; activeRecordSeen = ActiveRecord(); }
    void RecordChanged(TField *) override { log += u'R'; }
    void EditingChanged() override { log += u'E'; }
    void UpdateData() override { log += u'U'; }
    void LayoutChanged() override { log += u'L'; }
};

} // namespace

// Slots run in declaration order, but each one builds its own dataset. The only member they share
// is the saved locale.
class TestDataSet : public QObject
{
    Q_OBJECT
private slots:
    // Numbers and dates show in one known locale; the one before comes
    // back at the end, whatever failed.
    void initTestCase()
    {
        // Saved before it is overridden, so cleanupTestCase can put it back.
        m_locale = QLocale();
        // English (New Zealand) uses '.' as its decimal point, which the expected texts such as
        // "-36.84816" rely on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    }
    void cleanupTestCase() { QLocale::setDefault(m_locale); }

    // row is how far the cursor moves from the first record, and also the 0-based row index passed
    // to DisplayTextAt.
    void displayText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << 0 << "SchoolRoll" << "120";
        QTest::newRow("coordinate, 7 figures") << 0 << "Latitude" << "-36.84816";
        // 1234 shows without a thousands separator even though the locale would group it.
        QTest::newRow("no thousands separator") << 4 << "SchoolRoll" << "1234";
        QTest::newRow("zero") << 2 << "Latitude" << "0";
        QTest::newRow("trailing blank kept") << 1 << "Principal" << "Bo Tane ";
        QTest::newRow("UTF-8 decoded") << 3 << "SchoolName" << "\u0100whina School";
        // An empty string is stored as a value, not as NULL; displayText checks that IsNull is
        // false for every row here.
        QTest::newRow("empty text is empty") << 2 << "Principal" << "";
        QTest::newRow("boolean") << 1 << "Boarding" << "True";
    }
    void displayText()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QString, text);
        auto ds = makeSchools();
        ds->Open();
        // Starting from the first record, MoveBy(row) lands on view row `row`, which is RecNo
        // row+1.
        ds->MoveBy(row);
        QCOMPARE(ds->FieldByName(field)->DisplayText(), text);
        // Compares the cursor read with the random-access read by row and column index. Both must
        // give the same text.
        QCOMPARE(ds->DisplayTextAt(row, ds->FieldByName(field)->Index()), text);
        QVERIFY(!ds->FieldByName(field)->IsNull());
    }

    void decimalSeparatorFollowsLocale()
    {
        const QLocale before;
        // The guard restores the locale even when QCOMPARE fails and returns early from the slot.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        // German uses a decimal comma, so the same stored value must now show as -36,84816. This
        // shows the text is formatted from the default locale when it is read.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto ds = makeSchools();
        ds->Open();
        QCOMPARE(ds->FieldByName("Latitude")->DisplayText(), QString("-36,84816"));
    }

    void fieldLookup()
    {
        auto ds = makeSchools();
        ds->Open();
        // Name lookup ignores case but gives back the field with its stored spelling.
        QCOMPARE(ds->FieldByName("schoolname")->FieldName(), QString("SchoolName"));
        QCOMPARE(ds->FieldByName("SchoolRoll")->DataType(), ftSingle);
        QCOMPARE(ds->FieldByName("SchoolRoll")->Alignment(), taRightJustify);
        // The exception's message is compared word for word. QFAIL is reached only if FieldByName
        // returns without throwing.
        try {
            ds->FieldByName("Nope");
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Message(), QString("Field 'Nope' not found"));
        }
        // Names are split on ';' with surrounding blanks ignored. One unknown name makes the whole
        // call throw.
        QCOMPARE(ds->GetFieldList("SchoolName; Principal").size(), 2);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->GetFieldList("SchoolName;Missing"));
    }

    void sort_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expected");
        // Ascending text compares by character code: 'A'..'O' come before 'a', and U+0100 comes
        // after all of ASCII.
        QTest::newRow("capitals before small letters, non-ASCII last")
            << "SchoolName" << "Aberdeen School|Bay View College|Bay View College Annex|O'Neill's Academy|abbey road|\u0100whina School";
        // ":D" reverses the order. No two names are equal, so this is the exact reverse of the
        // ascending row.
        QTest::newRow("descending") << "SchoolName:D"
                                    << "\u0100whina School|abbey road|O'Neill's Academy|Bay View College Annex|Bay View College|Aberdeen School";
        // Numeric order puts Āwhina School (99) ahead of O'Neill's Academy (1234). As text, "1234"
        // would sort before "99".
        QTest::newRow("numbers numerically") << "SchoolRoll:A"
                                             << "abbey road|\u0100whina School|Bay View College Annex|Aberdeen School|Bay View College|O'Neill's Academy";
        // Equal principals keep the order they had (the load order here);
        // "Bo Tane " sorts as "Bo Tane".
        QTest::newRow("stable, empty first") << "Principal"
                                             << "abbey road|Bay View College Annex|Aberdeen School|\u0100whina School|Bay View College|O'Neill's Academy";
        QTest::newRow("stable descending") << "Principal:D"
                                           << "O'Neill's Academy|Bay View College|Aberdeen School|\u0100whina School|abbey road|Bay View College Annex";
        // Rows tied on Latitude fall to the second key. The two -41.2 rows therefore show Bay View
        // College Annex before Bay View College.
        QTest::newRow("two keys") << "Latitude:D;SchoolName:D"
                                  << "abbey road|Aberdeen School|\u0100whina School|Bay View College Annex|Bay View College|O'Neill's Academy";
    }
    void sort()
    {
        QFETCH(QString, index);
        QFETCH(QString, expected);
        auto ds = makeSchools();
        ds->Open();
        ds->SetIndexFieldNames(index);
        const QString got = names(*ds);
        QCOMPARE(got, expected);
        // Setting a sort puts the cursor back on the first record of the new order.
        QCOMPARE(ds->RecNo(), 1);
    }

    // NULL sorts before every value, so it comes last when descending; the
    // order among NULLs stays the previous one.
    void sortWithNulls_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expected");
        // Rimu College and Miro Primary both have a NULL principal. They come first ascending and
        // last descending, and keep Rimu ahead in both.
        QTest::newRow("text") << "Principal" << "Rimu College|Miro Primary|Kauri School|Totara Area|Matai Kura";
        QTest::newRow("text descending") << "Principal:D" << "Matai Kura|Totara Area|Kauri School|Rimu College|Miro Primary";
        QTest::newRow("float") << "SchoolRoll" << "Rimu College|Matai Kura|Totara Area|Kauri School|Miro Primary";
        QTest::newRow("float descending") << "SchoolRoll:D" << "Miro Primary|Kauri School|Totara Area|Rimu College|Matai Kura";
        QTest::newRow("date") << "Opened" << "Totara Area|Matai Kura|Rimu College|Kauri School|Miro Primary";
        // Rows tied on Staff, including the NULL ones, are ordered by SchoolName descending.
        QTest::newRow("integer, then name") << "Staff;SchoolName:D" << "Rimu College|Miro Primary|Totara Area|Kauri School|Matai Kura";
        QTest::newRow("boolean, then roll") << "Boarding;SchoolRoll:D" << "Totara Area|Miro Primary|Kauri School|Rimu College|Matai Kura";
    }
    void sortWithNulls()
    {
        QFETCH(QString, index);
        QFETCH(QString, expected);
        auto ds = makeSchoolsWithNulls();
        ds->Open();
        ds->SetIndexFieldNames(index);
        QCOMPARE(names(*ds), expected);
        // section(u'|', 0, 0) takes the first expected name, checking that the cursor sits on the
        // first sorted row.
        QVERIFY(ds->FieldByName("SchoolName")->AsString() == expected.section(u'|', 0, 0));
    }

    void nullCells()
    {
        auto ds = makeSchoolsWithNulls();
        ds->Open();
        ds->SetRecNo(2); // Rimu College: no principal, roll or staff
        for (const char *name : {"Principal", "SchoolRoll", "Staff"}) {
            const TField *f = ds->FieldByName(name);
            QVERIFY2(f->IsNull(), name);
            // A NULL cell reads as an invalid QVariant, empty text and integer 0, but IsNull still
            // tells it apart.
            QVERIFY(f->Value().isNull());
            QCOMPARE(f->AsString(), QString());
            QCOMPARE(f->AsInteger(), 0);
        }
        QVERIFY(!ds->FieldByName("Opened")->IsNull());
        // Locate skips the NULL rolls and still finds the one row with 300.
        QVERIFY(ds->Locate("SchoolRoll", 300));
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("Miro Primary"));
        QVERIFY(!ds->Locate("Principal", "")); // NULL is not empty text
    }

    void sortIsStableAcrossSorts()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetIndexFieldNames("SchoolName:D");
        ds->SetIndexFieldNames("Latitude"); // the two -41.2 rows keep the descending name order
        QCOMPARE(names(*ds), QString("O'Neill's Academy|Bay View College Annex|Bay View College|\u0100whina School|Aberdeen School|abbey road"));
    }

    void clearingTheSortGivesTheStoredOrderBack()
    {
        auto ds = makeSchools();
        ds->Open();
        // The load order, captured before any sort is set.
        const QString stored = names(*ds);
        ds->SetIndexFieldNames("SchoolName:D");
        QVERIFY(names(*ds) != stored);
        // An empty index string drops the sort and shows the stored order again, with the cursor
        // on the first record.
        ds->SetIndexFieldNames("");
        QCOMPARE(names(*ds), stored);
        QCOMPARE(ds->RecNo(), 1);
    }

    void badSortKeepsOrder()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetIndexFieldNames("SchoolRoll");
        // An unknown field and an unknown suffix after ':' both throw. The earlier sort stays in
        // force.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->SetIndexFieldNames("Nope:D"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->SetIndexFieldNames("SchoolName:X"));
        QCOMPARE(ds->IndexFieldNames(), QString("SchoolRoll"));
        // abbey road has the smallest roll, so it is still first under the SchoolRoll sort that
        // survived.
        QCOMPARE(ds->DisplayTextAt(0, 0), QString("abbey road"));
    }

    void sortKeepsFilter()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter("(SchoolRoll >= 100)");
        ds->SetFiltered(true);
        // The cursor is moved off the first record so the next line can show that sorting resets
        // it to 1.
        ds->MoveBy(2);
        ds->SetIndexFieldNames("SchoolRoll:D");
        // Only four rows have a roll of at least 100. The filter stays applied after the sort, so
        // abbey road and Āwhina School (99) stay out.
        QCOMPARE(names(*ds), QString("O'Neill's Academy|Bay View College|Aberdeen School|Bay View College Annex"));
        QCOMPARE(ds->RecNo(), 1);
    }

    void locate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("recNo"); // 0: not found, cursor stays on record 3
        // Starting on record 3 (abbey road), a match on the current record still returns true and
        // still counts one scroll.
        QTest::newRow("exact") << "SchoolName" << QVariant("abbey road") << 0 << 3;
        QTest::newRow("exact is case-sensitive") << "SchoolName" << QVariant("ABBEY ROAD") << 0 << 0;
        QTest::newRow("exact is whole value") << "SchoolName" << QVariant("abbey") << 0 << 0;
        QTest::newRow("case-insensitive") << "SchoolName" << QVariant("ABBEY ROAD") << int(loCaseInsensitive) << 3;
        QTest::newRow("partial") << "SchoolName" << QVariant("Bay") << int(loPartialKey) << 2;
        // Options combine with '|'; the int column is turned back into TLocateOptions in locate().
        QTest::newRow("partial, case-insensitive") << "SchoolName" << QVariant("o'n") << int(loPartialKey | loCaseInsensitive) << 5;
        // Case folding covers non-ASCII letters too: "āwh" matches the capital Ā in Āwhina School.
        QTest::newRow("partial non-ASCII, any case") << "SchoolName" << QVariant("\u0101wh") << int(loPartialKey | loCaseInsensitive) << 4;
        QTest::newRow("trailing space must match") << "Principal" << QVariant("Bo Tane") << 0 << 0;
        QTest::newRow("with its trailing space") << "Principal" << QVariant("Bo Tane ") << 0 << 2;
        // The empty-string principal on abbey road matches "". A NULL principal never matches it,
        // as nullCells shows.
        QTest::newRow("empty text") << "Principal" << QVariant("") << 0 << 3;
        QTest::newRow("number") << "SchoolRoll" << QVariant(1234) << 0 << 5;
        // A text key is compared as a number against a numeric field.
        QTest::newRow("number as text") << "SchoolRoll" << QVariant("99") << 0 << 4;
        QTest::newRow("coordinate") << "Latitude" << QVariant(-36.84816) << 0 << 1;
        QTest::newRow("number missing") << "SchoolRoll" << QVariant(7) << 0 << 0;
        QTest::newRow("integer") << "Staff" << QVariant(40) << 0 << 2;
    }
    void locate()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, key);
        QFETCH(int, options);
        QFETCH(int, recNo);
        auto ds = makeSchools();
        ds->Open();
        // Starts on record 3, so a failed search can be seen leaving the cursor there.
        ds->MoveBy(2);
        int scrolls = 0;
        ds->SetAfterScroll([&](TDataSet &) { ++scrolls; });
        const bool found = ds->Locate(field, key, TLocateOptions(options));
        QCOMPARE(found, recNo != 0);
        QCOMPARE(ds->RecNo(), recNo ? recNo : 3);
        // AfterScroll fires exactly once per successful Locate and never on a miss.
        QCOMPARE(scrolls, found ? 1 : 0);
    }

    void locateSearchesFilteredViewInOrder()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetIndexFieldNames("SchoolName:D");
        // The search follows the current SchoolName:D order and finds Āwhina School by its
        // principal.
        QVERIFY(ds->Locate("Principal", "Ann Smith"));
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("\u0100whina School"));
        ds->SetFilter("(SchoolRoll > 100)");
        ds->SetFiltered(true);
        // abbey road fails the filter, so it cannot be found. Enabling the filter had already
        // moved the cursor to record 1, and it stays there.
        QVERIFY(!ds->Locate("SchoolName", "abbey road"));
        QCOMPARE(ds->RecNo(), 1);
    }

    void navigation()
    {
        auto ds = makeSchools();
        // A closed dataset reports zero records.
        QCOMPARE(ds->RecordCount(), 0);
        ds->Open();
        QVERIFY(ds->Bof());
        QVERIFY(!ds->Eof());
        // The return value is the distance actually moved. From record 1 only 5 steps exist, so
        // the cursor stops on record 6 with Eof set.
        QCOMPARE(ds->MoveBy(10), 5);
        QVERIFY(ds->Eof());
        QCOMPARE(ds->RecNo(), 6);
        // The move back is complete (6 to 4), which clears both Eof and Bof.
        QCOMPARE(ds->MoveBy(-2), -2);
        QVERIFY(!ds->Eof() && !ds->Bof());
        ds->Prior();
        ds->Prior();
        ds->Prior();
        QCOMPARE(ds->RecNo(), 1);
        // A Prior from record 1 does not move; it only sets Bof.
        ds->Prior();
        QVERIFY(ds->Bof());
        ds->Last();
        QVERIFY(ds->Eof());
        ds->SetRecNo(3);
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("abbey road"));

        ds->SetFilter("(SchoolRoll > 5000)");
        ds->SetFiltered(true);
        // In an empty view Bof and Eof are both true, RecNo is 0, MoveBy moves nothing and field
        // reads give empty text.
        QVERIFY(ds->IsEmpty());
        QVERIFY(ds->Bof() && ds->Eof());
        QCOMPARE(ds->MoveBy(1), 0);
        QCOMPARE(ds->RecNo(), 0);
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString());
    }

    // A distance that overflows an int when added to the cursor still stops
    // at the end it points to.
    void moveByHugeDistances()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetRecNo(3);
        // From record 3, 3 + INT_MAX would overflow an int. The move stops after 3 steps, on
        // record 6.
        QCOMPARE(ds->MoveBy(std::numeric_limits<int>::max()), 3);
        QCOMPARE(ds->RecNo(), 6);
        QVERIFY(ds->Eof());
        // Already at the end, another forward move reports 0 and leaves Eof set.
        QCOMPARE(ds->MoveBy(std::numeric_limits<int>::max()), 0);
        QVERIFY(ds->Eof());
        // INT_MIN goes back the 5 steps that exist, from record 6 to record 1.
        QCOMPARE(ds->MoveBy(std::numeric_limits<int>::min()), -5);
        QCOMPARE(ds->RecNo(), 1);
        QVERIFY(ds->Bof());
        QCOMPARE(ds->MoveBy(std::numeric_limits<int>::min()), 0);
        QVERIFY(ds->Bof());
    }

    // Reads past the view answer empty, as a grid painting from a row
    // count taken before the view shrank would ask for.
    void readsOutsideTheViewAreEmpty()
    {
        auto ds = makeSchools();
        ds->Open();
        // -1 is before the first row; 6 is one past the last row index, 5; INT_MAX is far past it.
        for (int row : {-1, 6, std::numeric_limits<int>::max()}) {
            QCOMPARE(ds->DisplayTextAt(row, 0), QString());
            QVERIFY(!ds->ValueAt(row, 0).isValid());
        }
        // The dataset has 7 columns (0..6), so column 7 and column -1 are both outside.
        QCOMPARE(ds->DisplayTextAt(0, 7), QString());
        QCOMPARE(ds->DisplayTextAt(0, -1), QString());
        QVERIFY(!ds->ValueAt(0, 99).isValid());
        // Notices are held, but reads already see the filtered view. Row 5 is outside it even
        // though a holder of the old row count would ask for it.
        ds->DisableControls();
        ds->SetFilter("(SchoolRoll > 1000)");
        ds->SetFiltered(true);
        QCOMPARE(ds->DisplayTextAt(0, 0), QString("O'Neill's Academy"));
        QCOMPARE(ds->DisplayTextAt(5, 0), QString());
        ds->EnableControls();
    }

    // Numbers that do not fit the type asked for are errors, never
    // undefined conversions.
    void numbersOutOfRange()
    {
        auto ds = std::make_unique<TMemDataSet>();
        ds->AddField("Wide", ftFloat);
        ds->AddField("Single", ftSingle);
        ds->AddField("Count", ftInteger);
        // 1e20 fits the double column but is far outside the int range; it is read back as an int
        // below.
        ds->AppendRecordValues({1e20, 2.5f, 7});
        ds->AppendRecordValues({0, -3.5f, 8});
        // -2147483648.4 rounds to INT_MIN, which still fits an int.
        ds->AppendRecordValues({-2147483648.4, 1, 9});
        // A value a column cannot hold leaves no half-made record behind.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->AppendRecordValues({0, 1e39, 0}));
        // NaN is refused in a double column as well.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->AppendRecordValues({std::nan(""), 0, 0}));
        // Only the three good appends were stored.
        QCOMPARE(ds->StoredRecordCount(), 3);
        ds->Open();
        QCOMPARE(ds->RecordCount(), 3);
        // Reading 1e20 as an int throws instead of wrapping.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("Wide")->AsInteger());
        QCOMPARE(ds->FieldByName("Single")->AsInteger(), 2); // rounds half to even
        ds->Next();
        // -3.5 also rounds half to even, giving -4.
        QCOMPARE(ds->FieldByName("Single")->AsInteger(), -4);
        ds->Next();
        // The third record's -2147483648.4 rounds to INT_MIN.
        QCOMPARE(ds->FieldByName("Wide")->AsInteger(), std::numeric_limits<int>::min());

        ds->Edit();
        // Assignments are range-checked the same way, whether given as a number or as text.
        // "1e999" is too large even for a double.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("Single")->SetValue(1e39));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("Single")->SetAsString("-1e39"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("Count")->SetValue(1e30));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("Wide")->SetAsString("1e999"));
        ds->FieldByName("Count")->SetValue(Q_INT64_C(9007199254740993)); // exact, not through a double
        QCOMPARE(ds->FieldByName("Count")->Value().toLongLong(), Q_INT64_C(9007199254740993));
        // Cancel discards the edit, including the large value just set, so Count reads the stored
        // 9 again.
        ds->Cancel();
        QCOMPARE(ds->FieldByName("Count")->AsInteger(), 9);
    }

    void filterHandlersByOwner()
    {
        struct Owner
        {
            void keep(TDataSet &, bool &accept) { accept = true; }
            void drop(TDataSet &, bool &accept) { accept = false; }
        } a, b;
        // Method binds an owner object and a member function. Equality and IsOwnedBy look at the
        // owner.
        const TFilterRecordEvent aKeep = TFilterRecordEvent::Method(&a, &Owner::keep);
        QVERIFY(aKeep == TFilterRecordEvent::Method(&a, &Owner::keep));
        QVERIFY(aKeep == TFilterRecordEvent::Method(&a, &Owner::drop)); // the same owner's
        QVERIFY(aKeep != TFilterRecordEvent::Method(&b, &Owner::keep));
        QVERIFY(aKeep.IsOwnedBy(&a));
        QVERIFY(!aKeep.IsOwnedBy(&b));
        QVERIFY(!aKeep.IsOwnedBy(nullptr));

        // A handler built from a bare lambda has no owner. Its copy compares equal, but a
        // separately written lambda does not.
        const TFilterRecordEvent bare([](TDataSet &, bool &) {});
        const TFilterRecordEvent copy = bare;
        QVERIFY(bare == copy);
        QVERIFY(bare != TFilterRecordEvent([](TDataSet &, bool &) {}));
        QVERIFY(bare != aKeep);
        QCOMPARE(bare.Owner(), nullptr);
        // Two empty handlers compare equal; an empty handler differs from any set one.
        QVERIFY(TFilterRecordEvent() == TFilterRecordEvent());
        QVERIFY(TFilterRecordEvent() != bare);
        QVERIFY(!TFilterRecordEvent().IsOwnedBy(&a));

        // Setting an equal handler again changes nothing, so sends nothing.
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        RecordingLink link;
        link.SetDataSource(&src);
        ds->Open();
        // Filtering is switched on with no filter text. The owned handler then rejects every row,
        // leaving an empty view.
        ds->SetFiltered(true);
        ds->SetOnFilterRecord(TFilterRecordEvent::Method(&b, &Owner::drop));
        QVERIFY(ds->IsEmpty());
        link.log.clear();
        // The handler is equal to the one already set, so no notice is sent.
        ds->SetOnFilterRecord(TFilterRecordEvent::Method(&b, &Owner::drop));
        QCOMPARE(link.log, QString());
    }

    // Changing how a field shows tells the links, once per real change.
    void layoutNotices()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        RecordingLink link;
        link.SetDataSource(&src);
        TField *roll = ds->FieldByName("SchoolRoll");
        roll->SetDisplayLabel("Roll"); // closed: nobody to tell
        ds->Open();
        link.log.clear();
        // Setting the same label again is no change. The label, the width and the first alignment
        // change each send one L, giving "LLL".
        roll->SetDisplayLabel("Pupils");
        roll->SetDisplayLabel("Pupils");
        roll->SetDisplayWidth(8);
        roll->SetAlignment(taCenter);
        roll->SetAlignment(taCenter);
        QCOMPARE(link.log, QString("LLL"));
        QCOMPARE(roll->DisplayLabel(), QString("Pupils"));
        QCOMPARE(roll->DisplayWidth(), 8);
        QCOMPARE(roll->Alignment(), taCenter);
        link.log.clear();
        ds->DisableControls();
        // While notices are held, a layout change is sent on release as one dataset-changed
        // notice, not as L.
        roll->SetDisplayWidth(9);
        ds->EnableControls();
        QCOMPARE(link.log, QString("C"));
    }

    void afterScrollCounts()
    {
        auto ds = makeSchools();
        int scrolls = 0;
        ds->SetAfterScroll([&](TDataSet &) { ++scrolls; });
        ds->Open();
        QCOMPARE(scrolls, 1); // opening on a non-empty result
        ds->Next();
        // MoveBy(0) moves nothing and does not fire AfterScroll.
        ds->MoveBy(0);
        QCOMPARE(scrolls, 2);
        ds->Last();
        ds->Next(); // at the end: no move
        QCOMPARE(scrolls, 3);
        ds->SetIndexFieldNames("SchoolRoll"); // back to the first record
        QCOMPARE(scrolls, 4);
        ds->SetFilter("(SchoolRoll > 5000)");
        ds->SetFiltered(true); // empty result: nothing to scroll to
        QCOMPARE(scrolls, 4);

        auto empty = std::make_unique<TMemDataSet>();
        empty->AddField("X", ftString, 10);
        int none = 0;
        empty->SetAfterScroll([&](TDataSet &) { ++none; });
        // Opening an empty dataset has no record to scroll to, so AfterScroll does not fire.
        empty->Open();
        QCOMPARE(none, 0);
    }

    void oneNoticePerChange()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        RecordingLink link;
        link.SetDataSource(&src);
        ds->Open();
        // Opening sends the active notice, then one dataset-changed notice.
        QCOMPARE(link.log, QString("AC"));
        link.log.clear();
        ds->Next();
        // One step sends one scrolled notice.
        QCOMPARE(link.log, QString("S"));
        link.log.clear();
        ds->SetFilter("(SchoolRoll > 100)"); // not filtering yet: no notice
        QCOMPARE(link.log, QString());
        ds->SetFiltered(true);
        ds->SetIndexFieldNames("SchoolName");
        ds->SetOnFilterRecord(TFilterRecordEvent([](TDataSet &d, bool &accept) {
            accept = d.FieldByName("Staff")->AsInteger() > 20;
        }));
        // Switching filtering on, setting a sort and setting a filter handler each send one C.
        QCOMPARE(link.log, QString("CCC"));
        // The filter text (roll > 100) and the handler (staff > 20) both apply, leaving two rows
        // in SchoolName order.
        QCOMPARE(names(*ds), QString("Bay View College|O'Neill's Academy"));
        link.log.clear();
        ds->Close();
        // Closing sends only the active notice, and the link then reports itself inactive.
        QCOMPARE(link.log, QString("A"));
        QVERIFY(!link.Active());
    }

    void disableControlsSilences()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        RecordingLink link;
        link.SetDataSource(&src);
        ds->Open();
        link.log.clear();
        int scrolls = 0;
        ds->SetAfterScroll([&](TDataSet &) { ++scrolls; });
        ds->DisableControls();
        // Disabling twice needs two EnableControls calls before notices resume.
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next()) {
        }
        ds->EnableControls();
        QCOMPARE(link.log, QString()); // still disabled once
        ds->EnableControls();
        // The whole loop of moves is reported as a single C instead of one S per move.
        QCOMPARE(link.log, QString("C"));
        QCOMPARE(scrolls, 6); // the dataset's own event is not silenced
        link.log.clear();
        ds->DisableControls();
        ds->EnableControls(); // nothing happened: nothing to tell
        QCOMPARE(link.log, QString());
    }

    void bufferWindow()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        RecordingLink link;
        // The window size is set before the link joins, so it holds 3 rows when the dataset opens.
        link.SetBufferCount(3);
        link.SetDataSource(&src);
        ds->Open();
        QCOMPARE(link.RecordCount(), 3);
        QCOMPARE(link.ActiveRecord(), 0);
        // Record 3 is window row 2 while the window starts at row 0.
        ds->MoveBy(2);
        QCOMPARE(link.FirstRow(), 0);
        QCOMPARE(link.ActiveRecord(), 2);
        ds->Next(); // leaves the window at the bottom: it moves by one
        QCOMPARE(link.FirstRow(), 1);
        QCOMPARE(link.ActiveRecord(), 2);
        ds->Prior(); // inside the window: it stays
        QCOMPARE(link.FirstRow(), 1);
        QCOMPARE(link.ActiveRecord(), 1);
        ds->First();
        QCOMPARE(link.FirstRow(), 0);
        ds->Last();
        // Last puts the window on view rows 3..5 with the active row at its bottom, window row 2.
        QCOMPARE(link.FirstRow(), 3);
        QCOMPARE(link.ActiveRecord(), 2);

        // Reading another row of the window, then going back.
        const int old = link.ActiveRecord();
        // Window row 0 is view row 3, Āwhina School. Field reads follow the link's active row
        // until it is set back.
        link.SetActiveRecord(0);
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("\u0100whina School"));
        link.SetActiveRecord(old);
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("Bay View College Annex"));

        // A shorter view than the window.
        ds->SetFilter("(SchoolRoll > 500)");
        ds->SetFiltered(true);
        // Only two rows pass, so the window holds 2 rows and starts at row 0.
        QCOMPARE(link.RecordCount(), 2);
        QCOMPARE(link.FirstRow(), 0);
    }

    // Moving a field link from one open source to another must follow the
    // new dataset, not keep reading the old one's field.
    void fieldLinkFollowsAnotherOpenSource()
    {
        auto first = makeSchools();
        auto second = makeSchools();
        first->Open();
        second->Open();
        second->Last();
        TDataSource a, b;
        a.SetDataSet(first.get());
        b.SetDataSet(second.get());
        TFieldDataLink link;
        int activeChanges = 0;
        link.OnActiveChange = [&] { ++activeChanges; };
        link.SetFieldName("SchoolName");
        link.SetDataSource(&a);
        // The link's field belongs to the dataset of the source it is attached to.
        QCOMPARE(link.Field()->DataSet(), first.get());
        link.SetDataSource(&b);
        QVERIFY(link.Active());
        QCOMPARE(link.Field()->DataSet(), second.get());
        QCOMPARE(link.Field()->AsString(), second->FieldByName("SchoolName")->AsString());
        QCOMPARE(activeChanges, 3); // on, off, on again
        // Detaching the link makes it inactive and leaves it without a field.
        link.SetDataSource(nullptr);
        QVERIFY(!link.Active());
        QVERIFY(!link.Field());
    }

    void editing()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        TFieldDataLink link;
        QString log;
        link.OnEditingChange = [&] { log += u'E'; };
        // Post asks the link for its data; this handler writes "Renamed" into the field during
        // that request.
        link.OnUpdateData = [&] { log += u'U'; link.Field()->SetAsString("Renamed"); };
        link.SetFieldName("SchoolName");
        link.SetDataSource(&src);
        ds->Open();
        QVERIFY(link.Field());
        QVERIFY(link.CanModify());

        QVERIFY(link.Edit());
        QCOMPARE(ds->State(), dsEdit);
        // Marking the link modified is what makes Post send UpdateData. The log "EUE" is: editing
        // starts, update, editing ends.
        link.SetModified();
        ds->Post();
        QCOMPARE(log, QString("EUE"));
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(ds->FieldByName("SchoolName")->AsString(), QString("Renamed"));

        ds->Edit();
        ds->FieldByName("SchoolRoll")->SetAsString("77");
        // Cancel restores the 120 that was stored before the edit.
        ds->Cancel();
        QCOMPARE(ds->FieldByName("SchoolRoll")->AsString(), QString("120"));

        // The sort is set before Append, so the posted record takes its place by name.
        ds->SetIndexFieldNames("SchoolName");
        ds->Append();
        QCOMPARE(ds->State(), dsInsert);
        QVERIFY(ds->FieldByName("SchoolName")->IsNull());
        ds->FieldByName("SchoolName")->SetAsString("Zeta School");
        ds->FieldByName("SchoolRoll")->SetValue(5);
        ds->Next(); // moving posts the new record
        QCOMPARE(ds->State(), dsBrowse);
        QCOMPARE(ds->RecordCount(), 7);
        QVERIFY(ds->Locate("SchoolName", "Zeta School"));
        QCOMPARE(ds->RecNo(), 5); // sorted in among the capitals
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("SchoolRoll")->SetValue(1)); // not editing
        ds->Edit();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName("SchoolRoll")->SetAsString("lots"));
        ds->Cancel();

        // Deleting the current record (Zeta, record 5) leaves the cursor on record 5, now the next
        // row.
        ds->Delete();
        QCOMPARE(ds->RecordCount(), 6);
        QCOMPARE(ds->RecNo(), 5);
        QVERIFY(!ds->Locate("SchoolName", "Zeta School"));
    }

    void readOnlyRefusesChanges()
    {
        auto ds = makeSchools();
        // ReadOnly is set before Open. Edit, Append and Delete then throw and leave the state at
        // dsBrowse.
        ds->SetReadOnly(true);
        ds->Open();
        QVERIFY(!ds->CanModify());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Edit());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Append());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Delete());
        QCOMPARE(ds->State(), dsBrowse);
        ds->Refresh(); // reading again is no change
        QCOMPARE(ds->RecordCount(), 6);
    }

    void textIsCutToFieldSize()
    {
        TMemDataSet ds;
        ds.AddField("Code", ftString, 4);
        ds.AppendRecordValues({QString("ab\u0101c")}); // 5 bytes: the macron letter must not split
        ds.Open();
        // The size counts UTF-8 bytes: "ab" is 2 and ā is 2, filling all 4, so only "c" is
        // dropped.
        QCOMPARE(ds.FieldByName("Code")->AsString(), QString("ab\u0101"));
    }

private:
    // The default locale from before initTestCase, put back by cleanupTestCase.
    QLocale m_locale;
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
