/*
 * Tests TDataSetModel, an item model fed through a TDataSource, against the same school fixture.
 * Rows and columns follow opening, filtering, sorting, editing and closing. Cells give display
 * text, edit values and alignment from the fields. Layout changes arrive as header changes rather
 * than resets, and the current row follows the dataset both ways. QAbstractItemModelTester checks
 * the model's signals and counts whenever the model changes.
 */
#include "DataSetModel.h"
#include "Fixture.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

class TestDataSetModel : public QObject
{
    Q_OBJECT
private slots:
    // Numbers and dates show in one known locale; the one before comes
    // back at the end, whatever failed.
    void initTestCase()
    {
        // Saved so cleanupTestCase can restore it after the New Zealand locale is pinned.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    }
    void cleanupTestCase() { QLocale::setDefault(m_locale); }

    void followsTheDataset()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        TDataSetModel model;
        // The tester is attached before the data source, so the model's first fill is already
        // checked.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetDataSource(&src);
        QCOMPARE(model.rowCount(), 0); // closed

        ds->Open();
        QCOMPARE(model.rowCount(), 6);
        // One column per field, one row per record in the view.
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("SchoolRoll"));
        QCOMPARE(model.index(3, 0).data().toString(), QString("\u0100whina School"));
        QCOMPARE(model.index(0, 3).data().toString(), QString("-36.84816"));
        // Only the horizontal part is compared: right for the numeric SchoolRoll, left for
        // SchoolName.
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);

        // Upper-casing both sides makes the match ignore case, leaving Bay View College and its
        // Annex.
        ds->SetFilter("(UPPER(SchoolName) like UPPER('%college%'))");
        ds->SetFiltered(true);
        QCOMPARE(model.rowCount(), 2);
        ds->SetIndexFieldNames("SchoolName:D");
        QCOMPARE(model.index(0, 0).data().toString(), QString("Bay View College Annex"));

        ds->Edit();
        ds->FieldByName("SchoolRoll")->SetValue(101);
        ds->Post();
        // A posted edit shows in the model's cells without any call on the model.
        QCOMPARE(model.index(0, 2).data().toString(), QString("101"));

        ds->Close();
        QCOMPARE(model.rowCount(), 0);
    }

    // With notices held back the model keeps its row count while the view
    // shrinks; a repaint in between asks for rows that are gone.
    void viewShrinksWhileNoticesAreHeld()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        ds->Open();
        TDataSetModel model;
        model.SetDataSource(&src);
        QCOMPARE(model.rowCount(), 6);
        ds->DisableControls();
        ds->SetFilter("(SchoolRoll > 1000)");
        ds->SetFiltered(true);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.index(0, 0).data().toString(), QString("O'Neill's Academy"));
        for (int row = 1; row < 6; ++row) {
            // Rows that are gone answer an invalid QVariant for the display, edit and alignment
            // roles alike.
            QVERIFY(!model.index(row, 0).data().isValid());
            QVERIFY(!model.index(row, 2).data(Qt::EditRole).isValid());
            QVERIFY(!model.index(row, 1).data(Qt::TextAlignmentRole).isValid());
        }
        ds->EnableControls();
        // Releasing the held notices brings the row count down to the one remaining row.
        QCOMPARE(model.rowCount(), 1);
    }

    void layoutChangeUpdatesHeaders()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        ds->Open();
        TDataSetModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetDataSource(&src);
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        ds->FieldByName("SchoolRoll")->SetDisplayLabel("Roll");
        // A label change sends one headerDataChanged and does not reset the model.
        QCOMPARE(headers.size(), 1);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Roll"));
        ds->FieldByName("SchoolName")->SetAlignment(taRightJustify);
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }

    void currentRowBothWays()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        ds->Open();
        TDataSetModel model;
        model.SetDataSource(&src);
        QSignalSpy spy(&model, &TDataSetModel::currentRowChanged);
        ds->MoveBy(3);
        QCOMPARE(spy.size(), 1);
        // The signal and currentRow() are 0-based: MoveBy(3) from record 1 gives row 3.
        QCOMPARE(spy.last().at(0).toInt(), 3);
        QCOMPARE(model.currentRow(), 3);

        model.setCurrentRow(1);
        // Setting row 1 from the model moves the dataset to RecNo 2, and the signal reports the
        // new row as well.
        QCOMPARE(ds->RecNo(), 2);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        model.setCurrentRow(99); // out of range: ignored
        QCOMPARE(ds->RecNo(), 2);
    }

private:
    QLocale m_locale;
};

QTEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_datasetmodel.moc"
