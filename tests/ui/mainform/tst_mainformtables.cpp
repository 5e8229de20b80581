// The main window's tables, hints, rounded-field geometry and glyphs.
#include "MainformTables.h"
#include "ToolbarImages.h"

#include <QSet>
#include <QTest>

using namespace Mainfrm;

// Qt Test cases for the main window's field-type hints, rounded regions, margin rectangles, column
// tables and toolbar glyphs.
class TestMainformTables : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a field type with its expected hint and is named by FieldTypeName. The six
    // numeric types expect the numbers hint, and only ftDateTime expects the date-prefix hint.
    // ftDate falls with the texts under the vertical-bar hint.
    void hintsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hint");
        const QString numbers = "Numbers and chars < > = >= <= <> only please";
        const QString bar = "You may use a vertical bar (shift backslash) to separate multiple filter values";
        const QString dates = "You must use a prefix containing <, >, =, >=, <= or <> for date filtering and use "
                              "forward slashes in the date.";
        for (auto t : {ftSmallint, ftInteger, ftFloat, ftCurrency, ftBCD, ftAutoInc})
            QTest::newRow(qPrintable(FieldTypeName(t))) << int(t) << numbers;
        QTest::newRow("ftDateTime") << int(ftDateTime) << dates;
        // The table's own types: texts and single-precision numbers.
        for (auto t : {ftString, ftSingle, ftDate, ftLargeint, ftMemo})
            QTest::newRow(qPrintable(FieldTypeName(t))) << int(t) << bar;
    }
    void hintsByType()
    {
        QFETCH(int, type);
        QFETCH(QString, hint);
        // The type travels through the table as an int and is cast back to TFieldType for the
        // call.
        QCOMPARE(NominationHint(TFieldType(type)), hint);
    }

    // An 83 by 21 rectangle with radius 10 must keep its full bounding rectangle, so each edge
    // still reaches the border. Its corner pixels (0,0) and (82,20) must be outside, and an empty
    // rectangle must give an empty region.
    void roundedRegion()
    {
        const QRect r(0, 0, 83, 21);
        const QRegion rgn = RoundRectRegion(r, 10, 10);
        QCOMPARE(rgn.boundingRect(), r);
        QVERIFY(!rgn.contains(QPoint(0, 0)));       // corners cut
        QVERIFY(!rgn.contains(QPoint(82, 20)));
        QVERIFY(rgn.contains(QPoint(5, 0)));        // straight edges kept
        QVERIFY(rgn.contains(QPoint(0, 10)));
        QVERIFY(rgn.contains(QPoint(41, 10)));
        QCOMPARE(RoundRectRegion(QRect(), 10, 10), QRegion());
    }

    void marginNeverInverts()
    {
        // Each side moves in by the margin: left 2+4=6, top 1+4=5, width 79-8=71, height 19-8=11.
        QCOMPARE(MarginRect(QRect(2, 1, 79, 19), 4), QRect(6, 5, 71, 11));
        // 5-8 would give -3, so the result must clamp rather than turn inside out.
        const QRect tiny = MarginRect(QRect(0, 0, 5, 5), 4);
        QVERIFY(tiny.width() >= 0 && tiny.height() >= 0);
    }

    void tablesAreComplete()
    {
        QSet<QString> fields, names;
        for (const GridColumn &c : kGridColumns)
            fields.insert(QString::fromLatin1(c.field));
        // Field names go into a set, so a duplicated column would lower this count below 41.
        QCOMPARE(fields.size(), 41); // every column of the table once
        for (const DetailField &d : kDetailFields) {
            names.insert(QString::fromLatin1(d.name));
            // Every detail field must refer to a field that some grid column shows.
            QVERIFY2(fields.contains(QString::fromLatin1(d.field)), d.field);
        }
        QCOMPARE(names.size(), 25);
    }

    void glyphs()
    {
        QSet<QByteArray> seen;
        for (int i = 0; i < ToolbarImages::Count; ++i) {
            const QImage g = ToolbarImages::Glyph(i);
            // Each glyph is checked for a 16 by 16 size and for more than 20 pixels with nonzero
            // alpha, so a blank or nearly blank image fails.
            QCOMPARE(g.size(), QSize(16, 16));
            int painted = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    painted += qAlpha(g.pixel(x, y)) > 0;
            QVERIFY2(painted > 20, qPrintable(QString::number(i)));
            // The raw pixel bytes are the set key, so two identical images collapse into one
            // entry.
            seen.insert(QByteArray(reinterpret_cast<const char *>(g.constBits()), int(g.sizeInBytes())));
        }
        QCOMPARE(seen.size(), int(ToolbarImages::Count)); // no two alike
        QCOMPARE(ToolbarImages::Count, 17);
        // Index 17 is one past the last glyph and must give a null image.
        QVERIFY(ToolbarImages::Glyph(17).isNull());
        QCOMPARE(ToolbarImages::AppIcon(48).size(), QSize(48, 48));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestMainformTables)
#include "tst_mainformtables.moc"
