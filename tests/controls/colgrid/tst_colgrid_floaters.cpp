// The grid's side of the floating-editor protocol, against small editors of
// the three special kinds (found by class name) and a plain line edit:
// placing, the handed-on key, FloatControl and SelectValue, the value
// written back through UpdateValue, and hiding on keys and focus changes.
#include "ColGridFixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace ColGridTypes;
using namespace ColGridFixture;

// An editor with FloatControl as a Qt property; when done it writes its text
// back through the grid's UpdateValue and hides, as the lookup controls do.
class TPropertyEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QObject *FloatControl READ FloatControl WRITE SetFloatControl)

public:
    using QLineEdit::QLineEdit;
    QObject *FloatControl() const { return m_float; }
    void SetFloatControl(QObject *value) { m_float = value; }
    // Calls UpdateValue by name on whatever object was stored as FloatControl, passing the current
    // text, then hides; the grid must have set m_float first, which the tests check before calling
    // Finish.
    void Finish()
    {
        QMetaObject::invokeMethod(m_float, "UpdateValue", Q_ARG(QString, text()));
        hide();
    }

private:
    QObject *m_float = nullptr;
};

// Adds only its own meta-object class name to TPropertyEditor, and that name is what the grid goes
// by when it picks the special kinds.
class TDBFindEdit : public TPropertyEditor
{
    Q_OBJECT

public:
    using TPropertyEditor::TPropertyEditor;
};

class TIncFind : public TPropertyEditor
{
    Q_OBJECT

public:
    using TPropertyEditor::TPropertyEditor;
    // Logs each call so a test can see the grid asked once with the cell's text, and shows that
    // text so the key handed on afterwards lands after it.
    Q_INVOKABLE void SetSelectValue(const QString &text)
    {
        Selected << text;
        setText(text);
    }
    QStringList Selected;
};

// FloatControl through an invokable setter instead of a property.
class TADOLookup : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    // Only an invokable setter and no Q_PROPERTY, so here the grid can set FloatControl only by
    // calling the method by name.
    Q_INVOKABLE void SetFloatControl(QObject *value) { m_float = value; }
    QObject *FloatControl() const { return m_float; }
    void Finish()
    {
        QMetaObject::invokeMethod(m_float, "UpdateValue", Q_ARG(QString, text()));
        hide();
    }

private:
    QObject *m_float = nullptr;
};

class tst_ColGridFloaters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plain_placedOverTheCellAndGetsTheKey();
    void incFind_getsFloatControlAndSelectValueWhenPlaced();
    void handedKey_data();
    void handedKey();
    void startEdit_handlerChangesTheKey();
    void startEdit_skipsHiddenAndDisabledFloaters();
    void keysAndFocus_hideFloaters();
    void showFloater_onlyForTheFocusedState();

private:
    QWidget *m_top = nullptr;
    TColGrid *m_grid = nullptr;
};

void tst_ColGridFloaters::init()
{
    m_top = new QWidget;
    m_top->resize(500, 300);
    m_grid = new TColGrid(m_top);
    m_grid->setGeometry(20, 30, 400, 200);
    MakeTitledGrid(*m_grid, {"cbsAuto", "cbsAuto"}, 4);
    // The grid sits at (20, 30) inside m_top, and the placement checks below add that offset to
    // the cell rectangles; it is set again after MakeTitledGrid so the offset holds.
    m_grid->setGeometry(20, 30, 400, 200);
    m_grid->SetCell(1, 1, "Auck");
    m_grid->SetCell(2, 1, "plain");
}

void tst_ColGridFloaters::cleanup()
{
    delete m_top;
}

void tst_ColGridFloaters::plain_placedOverTheCellAndGetsTheKey()
{
    auto *floater = new QLineEdit(m_top);
    floater->hide();
    m_grid->Columns()->GetColumn(1)->SetFloater(floater);
    ShowFocused(*m_top, *m_grid);
    m_grid->SetCurrentCell(1, 1);
    QTest::keyClick(m_grid, Qt::Key_K);
    const QRect cell = m_grid->CellRect(1, 1);
    QVERIFY(floater->isVisible());
    // The floater is a child of m_top, not the grid, so the grid-relative cell rectangle is moved
    // by the grid's (20, 30) and 2 more on each axis, keeping the cell's size.
    QCOMPARE(floater->geometry(), QRect(QPoint(cell.left() + 20 + 2, cell.top() + 30 + 2), cell.size()));
    QVERIFY(floater->hasFocus());
    // The unmodified K gives "k", which goes to the floater rather than into the cell, so the cell
    // keeps "Auck".
    QCOMPARE(floater->text(), "k");
    QVERIFY(!m_grid->EditorMode()); // the floater stands in for the in-place editor
    QCOMPARE(m_grid->Cell(1, 1), "Auck");
    QCOMPARE(m_grid->Action(), 1);

    // Back in the grid, a floater without the focus hides.
    m_grid->setFocus();
    QVERIFY(floater->isHidden());

    // A column without a floater edits in place.
    m_grid->SetCurrentCell(2, 1);
    QTest::keyClick(m_grid, Qt::Key_K);
    QVERIFY(m_grid->EditorMode());
    QVERIFY(floater->isHidden());
}

void tst_ColGridFloaters::incFind_getsFloatControlAndSelectValueWhenPlaced()
{
    auto *floater = new TIncFind(m_top);
    floater->hide();
    m_grid->Columns()->GetColumn(1)->SetFloater(floater);
    ShowFocused(*m_top, *m_grid);
    m_grid->SetCurrentCell(1, 1);
    QTest::keyClick(m_grid, Qt::Key_L);
    // The grid hands itself over as FloatControl while placing the editor, so Finish below can
    // call back into it.
    QCOMPARE(floater->FloatControl(), m_grid);
    QCOMPARE(floater->Selected, QStringList({"Auck"}));
    QCOMPARE(floater->text(), "Auckl"); // the selected text, then the typed key
    floater->Finish();
    QCOMPARE(m_grid->Cell(1, 1), "Auckl");
    QVERIFY(floater->isHidden());
}

void tst_ColGridFloaters::handedKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("veto");
    QTest::newRow("TADOLookup") << "TADOLookup" << false;
    QTest::newRow("TDBFindEdit") << "TDBFindEdit" << false;
    QTest::newRow("TADOLookup, update refused") << "TADOLookup" << true;
    QTest::newRow("TDBFindEdit, update refused") << "TDBFindEdit" << true;
}

void tst_ColGridFloaters::handedKey()
{
    QFETCH(QString, kind);
    QFETCH(bool, veto);
    // Both arms are cast to QLineEdit* because TADOLookup* and TDBFindEdit* have no common type
    // for the conditional to take.
    QLineEdit *floater = kind == "TADOLookup" ? static_cast<QLineEdit *>(new TADOLookup(m_top))
                                              : static_cast<QLineEdit *>(new TDBFindEdit(m_top));
    floater->hide();
    m_grid->Columns()->GetColumn(2)->SetFloater(floater);
    // With the handler setting accept to false, UpdateValue is refused and the cell keeps "plain";
    // rows without it expect "Wai".
    if (veto)
        m_grid->SetOnRequestUpdate([](TColGrid *, bool &accept) { accept = false; });
    ShowFocused(*m_top, *m_grid);
    m_grid->SetCurrentCell(2, 1);
    QTest::keyClicks(m_grid, "W");
    QCOMPARE(floater->text(), "W");
    QVERIFY(floater->hasFocus());
    // The floater now has the focus, so these keys go straight to it, giving "W" + "ai".
    QTest::keyClicks(floater, "ai");
    // No shared class declares Finish and FloatControl, so each kind is reached through its own
    // type; qobject_cast works because both declare Q_OBJECT.
    if (auto *lookup = qobject_cast<TADOLookup *>(floater)) {
        QCOMPARE(lookup->FloatControl(), m_grid);
        lookup->Finish();
    } else {
        auto *find = static_cast<TDBFindEdit *>(floater);
        QCOMPARE(find->FloatControl(), m_grid);
        find->Finish();
    }
    QCOMPARE(m_grid->Cell(2, 1), veto ? "plain" : "Wai");
}

void tst_ColGridFloaters::startEdit_handlerChangesTheKey()
{
    auto *floater = new QLineEdit(m_top);
    floater->hide();
    m_grid->Columns()->GetColumn(1)->SetFloater(floater);
    QString seen;
    // The handler gets the key by reference before the floater: the unmodified A arrives as 'a'
    // and is replaced by 'Z', which the floater receives.
    m_grid->SetOnStartEdit([&](TColGrid *sender, QChar &key) {
        QCOMPARE(sender, m_grid);
        seen += key;
        key = QChar(u'Z');
    });
    ShowFocused(*m_top, *m_grid);
    m_grid->SetCurrentCell(1, 1);
    QTest::keyClick(m_grid, Qt::Key_A);
    QCOMPARE(seen, "a");
    QCOMPARE(floater->text(), "Z");
}

void tst_ColGridFloaters::startEdit_skipsHiddenAndDisabledFloaters()
{
    auto *hidden = new QLineEdit(m_top);
    auto *disabled = new QLineEdit(m_top);
    auto *shown = new QLineEdit(m_top);
    hidden->hide();
    disabled->setEnabled(false);
    m_grid->Columns()->GetColumn(0)->SetFloater(hidden);
    m_grid->Columns()->GetColumn(1)->SetFloater(disabled);
    m_grid->Columns()->GetColumn(2)->SetFloater(shown);
    ShowFocused(*m_top, *m_grid);
    shown->show(); // the grid's focus hid the floaters
    // StartEdit passes over the hidden floater of column 0 and the disabled one of column 1, gives
    // 'q' and the focus to the shown one, and reports true.
    QVERIFY(m_grid->StartEdit(u'q'));
    QCOMPARE(hidden->text(), "");
    QCOMPARE(disabled->text(), "");
    QCOMPARE(shown->text(), "q");
    QVERIFY(shown->hasFocus());
    shown->hide();
    // With no floater both shown and enabled left, StartEdit reports false.
    QVERIFY(!m_grid->StartEdit(u'r'));
}

void tst_ColGridFloaters::keysAndFocus_hideFloaters()
{
    auto *floater = new QLineEdit(m_top);
    auto *other = new QLineEdit(m_top);
    other->move(0, 250);
    m_grid->Columns()->GetColumn(1)->SetFloater(floater);
    ShowFocused(*m_top, *m_grid);
    // Each pass shows the floater and refocuses the grid first, so Left, Right and Tab are each
    // checked from a visible floater.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab}) {
        floater->show();
        m_grid->setFocus();
        QTest::keyClick(m_grid, key);
        QVERIFY2(floater->isHidden(), qPrintable(QKeySequence(key).toString()));
    }
    floater->show();
    m_grid->setFocus();
    other->setFocus(); // the grid loses the focus to a third widget
    QVERIFY(floater->isHidden());

    // The floater that has the focus stays when the grid loses it.
    ShowFocused(*m_top, *m_grid);
    m_grid->SetCurrentCell(1, 1);
    // Typing into column 1 shows the floater and moves the focus into it.
    QTest::keyClick(m_grid, Qt::Key_M);
    QVERIFY(floater->isVisible());
    QVERIFY(floater->hasFocus());
}

void tst_ColGridFloaters::showFloater_onlyForTheFocusedState()
{
    auto *floater = new QLineEdit(m_top);
    floater->hide();
    m_grid->Columns()->GetColumn(1)->SetFloater(floater);
    // Shown but not focused; ShowFloater is driven directly with a state set, and only a set
    // including gdFocused places the floater.
    m_top->show();
    const QRect cell = m_grid->CellRect(1, 2);
    m_grid->ShowFloater(1, 2, cell, gdSelected);
    QVERIFY(floater->isHidden());
    m_grid->ShowFloater(2, 2, cell, gdFocused); // a column without a floater
    QVERIFY(floater->isHidden());
    m_grid->ShowFloater(1, 2, cell, gdFocused | gdSelected);
    QVERIFY(!floater->isHidden());
    // The same offset as in the first test: the grid's (20, 30) plus 2 on each axis.
    QCOMPARE(floater->pos(), QPoint(cell.left() + 22, cell.top() + 32));
}

QTEST_MAIN(tst_ColGridFloaters)
#include "tst_colgrid_floaters.moc"
