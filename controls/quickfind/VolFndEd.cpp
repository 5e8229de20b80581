/*
 * A line edit that searches the field a data link points at as the user types. Each edit restarts
 * a 100 ms single-shot timer, and its tick runs RunSearch, which asks PlanSearch what to do and
 * then locates, applies a filter expression, or switches on filtering for the custom test. Before
 * filtering, the dataset's record handler, filtered flag and expression are saved and the edit's
 * own handler is installed. GiveBackFilterState restores them on empty text, ClearSearch and
 * destruction, while ClearFilter puts back only the handler. The record handler chains the saved
 * handler and then uses a cached prepared test; a found value's unseen rest is painted faded after
 * the typed text.
 */
#include "VolFndEd.h"

#include "HlsColour.h"

#include <Messages.h>
#include <WaitCursor.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

using namespace QuickFind;

namespace {

// Pause in typing before a search runs; every keystroke starts the wait again.
constexpr int kSearchDelayMs = 100;
// The faded rest of a found value is cut to this many characters before it is painted.
constexpr int kMaxLookAheadRest = 2000;
// QLineEdit's own gap between its contents rectangle and the text.
constexpr int kLineEditTextMargin = 2;

} // namespace

TVozevFindEdit::TVozevFindEdit(QWidget *parent)
    : QLineEdit(parent)
    , FTimer(new QTimer(this))
    , FDataLink(std::make_unique<TFieldDataLink>())
    , FFormatSettings(RegionalSettings::FromLocale(QLocale::system()))
{
    FTimer->setInterval(kSearchDelayMs);
    FTimer->setSingleShot(true);
    // A coarse timer may fire a few milliseconds early.
    FTimer->setTimerType(Qt::PreciseTimer);
    connect(FTimer, &QTimer::timeout, this, &TVozevFindEdit::TimerTick);
    FDataLink->SetControl(this);
    // The cached test holds a dataset pointer and a field index, so it is dropped whenever the
    // link's active state changes, and the handler is hooked again if a search is in force.
    FDataLink->OnActiveChange = [this] {
        FPreparedTest.reset();
        HookFilterRecord();
    };
    connect(this, &QLineEdit::textChanged, this, &TVozevFindEdit::TextChanged);
    setAccessibleName(QStringLiteral("Quick find"));
}

TVozevFindEdit::~TVozevFindEdit()
{
    FTimer->stop();
    // Our handler must not outlive us, whoever is being destroyed: the
    // dataset would call into a dead object on its next filtering.
    if (TDataSet *ds = FDataLink->DataSet(); ds && Hooked()) {
        // An exception leaving a destructor would end the program, so any error while giving the
        // state back is swallowed.
        try {
            GiveBackFilterState(*ds);
        } catch (const std::exception &) {
        }
    }
    // The callback captures this, so it is cleared before the link goes.
    FDataLink->OnActiveChange = nullptr;
    FDataLink.reset();
}

// --- properties ----------------------------------------------------------------

void TVozevFindEdit::SetLookAheadFade(int fade)
{
    if (fade == FLookAheadFade)
        return;
    FLookAheadFade = fade;
    // Only a visible faded rest depends on the fade, so nothing else is repainted.
    if (FLookAheadShown)
        update();
}

QString TVozevFindEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TVozevFindEdit::SetDataField(const QString &name)
{
    // Not skipped when unchanged: writing the field again refreshes the hint
    // once a data source is attached.
    FDataLink->SetFieldName(name);
    // The cached test holds the old field's index and type, neither of which is part of its cache
    // key.
    FPreparedTest.reset();
    if (const TField *field = FDataLink->Field())
        setToolTip(FieldHint(field->DataType(), field->FieldKind()));
}

TDataSource *TVozevFindEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TVozevFindEdit::SetDataSource(TDataSource *source)
{
    FDataLink->SetDataSource(source);
}

void TVozevFindEdit::SetFindStyle(TVozevFindStyle style)
{
    if (style == FFindStyle)
        return;
    FFindStyle = style;
    // A locate matches only from the start of the value, so navigation pins the mode.
    if (style == vfsNavigate)
        FFindMode = vfmFirstPos;
    // Leaving vfsNavigate may need the handler now if a search is in force; entering it does not
    // unhook.
    HookFilterRecord();
}

void TVozevFindEdit::SetFindMode(TVozevFindMode mode)
{
    // Under vfsNavigate any requested mode becomes vfmFirstPos, so asking for vfmAnyPos changes
    // nothing.
    if (FFindStyle == vfsNavigate)
        mode = vfmFirstPos;
    if (mode == FFindMode)
        return;
    FFindMode = mode;
}

void TVozevFindEdit::SetIgnoreCase(bool on)
{
    // No reset is needed: PreparedRecordTest compares its stored ignoreCase with this flag.
    FIgnoreCase = on;
}

void TVozevFindEdit::SetEscapeApostrophes(bool on)
{
    // Read only when the next filter expression is built.
    FEscapeApostrophes = on;
}

void TVozevFindEdit::SetFindWithUPPER(bool on)
{
    FFindWithUPPER = on;
}

QColor TVozevFindEdit::LookAheadColor() const
{
    const QRgb text = palette().color(QPalette::Text).rgb();
    // Only the red, green and blue bytes go to RaiseLuminance, and the colour made from the result
    // is opaque because QColor ignores the alpha of a QRgb.
    return QColor(QRgb(RaiseLuminance(text & 0xffffffu, FLookAheadFade)));
}

bool TVozevFindEdit::SearchPending() const
{
    // True between a keystroke and the search it will trigger.
    return FTimer->isActive();
}

// --- searching -------------------------------------------------------------------

void TVozevFindEdit::TextChanged()
{
    FTimer->start(); // restarts the wait: one search per pause in typing
    HideLookAhead();
    // For example, typed "a||b" becomes "a|b", and the setText below runs this method again before
    // the outer call goes on.
    const QString normalised = NormaliseSearchText(text());
    if (normalised != text())
        setText(normalised); // a change of its own, handled by a nested call
    // The caret is put at the end with no selection, so the next key appends to the search text.
    deselect();
    setCursorPosition(int(text().size()));
    // Taken after normalising, so the search always uses the text the edit shows.
    FSearchText = text();
    emit OnChange();
}

void TVozevFindEdit::TimerTick()
{
    // A timer has no caller to pass an error to, so it is shown the way the
    // application shows any data error.
    try {
        RunSearch();
    } catch (const EDatabaseError &e) {
        Messages().Show(e.Message(), MessageService::Error, this);
    } catch (const std::exception &e) {
        Messages().Show(QString::fromLocal8Bit(e.what()), MessageService::Error, this);
    }
}

void TVozevFindEdit::Find(const QString &text)
{
    // Runs at once without touching the edit's text; RunSearch also cancels any typed search still
    // waiting.
    FSearchText = text;
    RunSearch();
}

void TVozevFindEdit::RunSearch()
{
    FTimer->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The default cursor, not the one before: a search never leaves a stale
    // hourglass behind, whatever else had set one.
    const auto resetCursor = qScopeGuard([] { ResetToDefaultCursor(); });
    HideLookAhead();
    // Hooking comes first, so the handler is in place before any filter is switched on.
    HookFilterRecord();

    TDataSet *ds = FDataLink->DataSet();
    TField *field = FDataLink->Field();
    const SearchAction action =
        PlanSearch(FSearchText, field ? field->DataType() : ftUnknown, FFindStyle, FFindMode);
    // Empty text never locates or filters; it only gives the state back when this edit's handler
    // is installed.
    if (FSearchText.isEmpty()) {
        if (action == SearchAction::GiveBackFilterState && ds && Hooked())
            GiveBackFilterState(*ds);
        return;
    }
    if (!FDataLink->Active() || !field)
        return;

    switch (action) {
    case SearchAction::Locate: {
        const LocateRequest r = MakeLocateRequest(FSearchText, DataField(), FIgnoreCase);
        // A plain locate records whether it found a record but paints no look-ahead.
        FLookAheadFound = ds->Locate(r.fieldName, r.key, r.options);
        break;
    }
    case SearchAction::Filter:
        RunFilter(*ds, *field);
        break;
    case SearchAction::CustomFilter:
        try {
            // Any error switching filtering on is ignored; the record handler then decides each
            // record.
            ds->SetFiltered(true);
        } catch (const std::exception &) {
        }
        Changed();
        break;
    case SearchAction::LookAheadLocate:
        RunLookAhead(*ds, *field, true);
        break;
    case SearchAction::LookAheadFilter:
        RunLookAhead(*ds, *field, false);
        break;
    case SearchAction::Nothing:
    case SearchAction::GiveBackFilterState:
        break;
    }
}

void TVozevFindEdit::RunFilter(TDataSet &ds, TField &field)
{
    FLookAheadFound = false;
    const FilterOutcome filter =
        BuildFilterText(FSearchText, DataField(), field.DataType(), FFindMode,
                        FEscapeApostrophes, FFindWithUPPER, FFormatSettings);
    // EmptyValue and NoFilter leave the dataset's filter as it is.
    if (filter.kind != FilterOutcome::Expression)
        return;
    ApplyExpression(ds, filter);
    if (ClassOf(field.DataType()) == FieldClass::Text) {
        // With a single match the search text becomes that record's whole value, e.g. typed "smi"
        // and one "Smith" gives "Smith", which is then painted over the typed text.
        if (ds.RecordCount() == 1) {
            // From now on the record test looks for the whole value.
            FSearchText = field.AsString();
            PaintLookAhead();
        }
        FLookAheadFound = ds.RecordCount() > 0;
    }
    Changed();
}

void TVozevFindEdit::ApplyExpression(TDataSet &ds, const FilterOutcome &filter)
{
    switch (filter.rule) {
    case ApplyRule::A:
        ds.SetFiltered(false);
        ds.SetFilter(filter.text);
        try {
            ds.SetFiltered(true);
        } catch (const std::exception &) {
        }
        break;
    case ApplyRule::B:
        ds.SetFilter(filter.text);
        try {
            ds.SetFiltered(true);
        } catch (const std::exception &) {
            ds.SetFiltered(false);
        }
        break;
    case ApplyRule::B2:
        try {
            ds.SetFilter(filter.text);
            ds.SetFiltered(true);
        } catch (const std::exception &) {
            ds.SetFiltered(false);
        }
        break;
    // Nothing is caught under C, so an error reaches the caller; for a typed search that is
    // TimerTick's message box.
    case ApplyRule::C:
        ds.SetFiltered(false);
        ds.SetFilter(filter.text);
        ds.SetFiltered(true);
        break;
    }
}

void TVozevFindEdit::RunLookAhead(TDataSet &ds, TField &field, bool locate)
{
    if (locate) {
        const LocateRequest r = MakeLocateRequest(FSearchText, DataField(), FIgnoreCase);
        FLookAheadFound = ds.Locate(r.fieldName, r.key, r.options);
    } else {
        FilterOutcome filter;
        filter.kind = FilterOutcome::Expression;
        filter.text = LookAheadExpression(FSearchText, DataField(), FEscapeApostrophes);
        filter.rule = ApplyRule::C;
        ApplyExpression(ds, filter);
        FLookAheadFound = ds.RecordCount() > 0;
    }
    // The current record's display text, e.g. a locate on "Jo" landing on "Jones" keeps "Jones",
    // and "nes" is painted faded after "Jo".
    FLookAheadText = FLookAheadFound ? field.Text() : QString();
    if (locate)
        PaintLookAhead();
    Changed();
}

void TVozevFindEdit::Changed()
{
    emit OnChanged();
}

// --- the dataset's filter state ----------------------------------------------------

TFilterRecordEvent TVozevFindEdit::OwnHandler()
{
    // The record test depends on the search text and the settings; it tells
    // the dataset so, letting a longer text be tested over the records the
    // shorter one passed. A custom test or a chained earlier handler may
    // change its verdict at any time, so with either it never narrows.
    const auto state = [this]() -> QVariant {
        const TDataSet *ds = FDataLink->DataSet();
        const TField *field = ds ? ds->FindField(DataField()) : nullptr;
        // Fixed means the verdict depends only on the entries listed here, which is not so with a
        // custom test or a chained handler.
        const bool fixed = FFindStyle != vfsCustomFilter && !(FOldFiltered && FOldFilterRecord);
        return QVariantList{FSearchText, int(FFindStyle), int(FFindMode), FIgnoreCase, DataField(),
                            int(field ? field->DataType() : ftUnknown), fixed};
    };
    const auto narrows = [](const QVariant &now, const QVariant &then) {
        const QVariantList n = now.toList(), t = then.toList();
        // Both states must come from this handler, with seven entries, and be fixed; then text,
        // style, mode, case, field name and type are compared.
        if (n.size() != 7 || t.size() != 7 || !n[6].toBool() || !t[6].toBool())
            return false;
        for (int i = 1; i < 6; ++i)
            if (n[i] != t[i])
                return false;
        // For example, "jo" then "jon" in vfmFirstPos narrows, so only records that passed "jo"
        // need testing again.
        return FilterRecordNarrows(n[0].toString(), t[0].toString(), TFieldType(n[5].toInt()),
                                   TVozevFindMode(n[2].toInt()), n[3].toBool());
    };
    return TFilterRecordEvent::Method(this, &TVozevFindEdit::FilterRecord).WithNarrowing(state, narrows);
}

bool TVozevFindEdit::Hooked() const
{
    const TDataSet *ds = FDataLink->DataSet();
    return ds && ds->OnFilterRecord().IsOwnedBy(this);
}

void TVozevFindEdit::HookFilterRecord()
{
    TDataSet *ds = FDataLink->DataSet();
    // The Hooked check keeps a second call from saving this edit's own handler as the old one.
    if (FFindStyle == vfsNavigate || !ds || !FDataLink->Active() || FSearchText.isEmpty()
        || Hooked())
        return;
    FOldFilterRecord = ds->OnFilterRecord();
    FOldFiltered = ds->Filtered();
    FOldFilter = ds->Filter();
    ds->SetOnFilterRecord(OwnHandler());
}

void TVozevFindEdit::GiveBackFilterState(TDataSet &ds)
{
    // The handler goes back first so that refiltering uses it rather than this edit's handler.
    ds.SetOnFilterRecord(FOldFilterRecord);
    // A dataset that was filtering goes back to its own expression; one that
    // was not keeps ours, switched off.
    if (FOldFiltered)
        ds.SetFilter(FOldFilter);
    ds.SetFiltered(FOldFiltered);
}

void TVozevFindEdit::FilterRecord(TDataSet &dataSet, bool &accept)
{
    // Passes by default; the saved handler is consulted only if the dataset was filtering with
    // one.
    accept = true;
    if (FOldFiltered && FOldFilterRecord)
        FOldFilterRecord(dataSet, accept);
    if (!accept)
        return;
    // A dataset other than the edit's own is tested the long way: nothing
    // tells the edit when its fields change.
    if (&dataSet != FDataLink->DataSet()) {
        const TField *field = dataSet.FindField(DataField());
        std::function<void(bool &)> customTest;
        if (FCustomFilter)
            customTest = [this](bool &a) { FCustomFilter(this, FDataLink->DataSet(), a); };
        // Planned afresh for every record, because no cached test applies to a foreign dataset.
        accept = QuickFind::FilterRecord(
            accept, FSearchText, field ? field->DataType() : ftUnknown, FFindStyle, FFindMode,
            FIgnoreCase, [&] { return dataSet.FieldByName(DataField())->AsString(); }, customTest);
        return;
    }
    const PreparedTest &test = PreparedRecordTest(dataSet);
    switch (test.test) {
    case RecordTest::Accept:
        return;
    case RecordTest::Reject:
        accept = false;
        return;
    case RecordTest::Custom:
        FCustomFilter(this, FDataLink->DataSet(), accept);
        return;
    case RecordTest::Compare:
        if (test.field < 0) // raises "Field '...' not found", as reading the value would
            dataSet.FieldByName(DataField());
        // Compares the field's text with the key prepared once per search.
        accept = dataSet.FieldTextMatches(test.field, *test.key);
        return;
    }
}

const TVozevFindEdit::PreparedTest &TVozevFindEdit::PreparedRecordTest(TDataSet &ds)
{
    const bool custom = bool(FCustomFilter);
    // The cache key leaves out field name and type, which is why changing the field or the link's
    // active state resets it.
    if (FPreparedTest && FPreparedTest->dataSet == &ds && FPreparedTest->searchText == FSearchText
        && FPreparedTest->style == FFindStyle && FPreparedTest->mode == FFindMode
        && FPreparedTest->ignoreCase == FIgnoreCase && FPreparedTest->custom == custom)
        return *FPreparedTest;
    PreparedTest t;
    t.dataSet = &ds;
    t.searchText = FSearchText;
    t.style = FFindStyle;
    t.mode = FFindMode;
    t.ignoreCase = FIgnoreCase;
    t.custom = custom;
    const TField *field = ds.FindField(DataField());
    // -1 when the field is missing; FilterRecord then raises the usual not-found error.
    t.field = field ? field->Index() : -1;
    t.test = PlanRecordTest(FSearchText, field ? field->DataType() : ftUnknown, FFindStyle, custom);
    if (t.test == RecordTest::Compare)
        t.key.emplace(FSearchText, FIgnoreCase, FFindMode == vfmFirstPos);
    FPreparedTest = std::move(t);
    return *FPreparedTest;
}

void TVozevFindEdit::ClearSearch()
{
    FTimer->stop();
    FSearchText.clear();
    FLookAheadText.clear();
    HideLookAhead();
    // Restores the saved handler, flag and expression; the edit's text itself is not cleared.
    if (TDataSet *ds = FDataLink->DataSet(); ds && Hooked())
        GiveBackFilterState(*ds);
}

void TVozevFindEdit::ClearFilter()
{
    FTimer->stop();
    FSearchText.clear();
    FLookAheadText.clear();
    HideLookAhead();
    TDataSet *ds = FDataLink->DataSet();
    // A navigating edit that never hooked leaves the dataset alone.
    if (!ds || (FFindStyle == vfsNavigate && !Hooked()))
        return;
    // Unlike ClearSearch, filtering ends and the expression is emptied whatever the saved state
    // was.
    if (Hooked())
        ds->SetOnFilterRecord(FOldFilterRecord);
    ds->SetFiltered(false);
    ds->SetFilter(QString());
}

// --- look-ahead display ----------------------------------------------------------

void TVozevFindEdit::PaintLookAhead()
{
    FLookAheadShown = true;
    // A snapshot, so later typing cannot change what is painted until it is shown again.
    FShownSearchText = FSearchText;
    FShownRest = FLookAheadText.mid(FSearchText.size(), kMaxLookAheadRest);
    update();
}

void TVozevFindEdit::HideLookAhead()
{
    if (!FLookAheadShown)
        return;
    FLookAheadShown = false;
    FShownSearchText.clear();
    FShownRest.clear();
    update();
}

void TVozevFindEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!FLookAheadShown)
        return;

    // Lay the found value exactly over the typed text, as QLineEdit places it.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    const QFontMetrics fm(font());
    const int lineHeight = fm.height();
    const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    const QRect line(contents.x() + kLineEditTextMargin, top,
                     contents.width() - kLineEditTextMargin, lineHeight);
    // A flat box leaves a pixel between the typed text and the faded rest.
    const int gap = hasFrame() ? 0 : 1;

    QPainter p(this);
    p.setClipRect(contents);
    p.setFont(font());
    // Covers QLineEdit's own text so only the two runs drawn here show.
    p.fillRect(line, palette().color(QPalette::Base));
    const int baseline = line.y() + fm.ascent();
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QPoint(line.x(), baseline), FShownSearchText);
    // The rest begins just past the typed text as measured in the current font.
    const int restX = line.x() + fm.horizontalAdvance(FShownSearchText) + gap;
    p.setPen(LookAheadColor());
    p.drawText(QPoint(restX, baseline), FShownRest);
}

bool TVozevFindEdit::event(QEvent *event)
{
    // The hint doubles as the accessible description.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QLineEdit::event(event);
}
