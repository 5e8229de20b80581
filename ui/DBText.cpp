/*
 * Shows one field of the data source's current record as plain text. A read-only field data link
 * calls DataChange when the record or the link's active state changes, and setting the source or
 * the field also refreshes at once.
 */
#include "DBText.h"

TDBText::TDBText(QWidget *parent)
    : QLabel(parent), FDataLink(std::make_unique<TFieldDataLink>())
{
    FDataLink->SetControl(this);
    FDataLink->SetReadOnly(true);
    FDataLink->OnDataChange = [this] { DataChange(); };
    FDataLink->OnActiveChange = [this] { DataChange(); };
    setTextFormat(Qt::PlainText);
}

TDBText::~TDBText()
{
    // The callbacks capture this, so they are cleared before the link is detached and destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnActiveChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

void TDBText::SetDataSource(TDataSource *Value)
{
    FDataLink->SetDataSource(Value);
    DataChange();
}

void TDBText::SetDataField(const QString &Value)
{
    FDataLink->SetFieldName(Value);
    DataChange();
}

void TDBText::DataChange()
{
    const TField *f = FDataLink->Field();
    const TDataSet *ds = FDataLink->DataSet();
    setText(f && ds && !ds->IsEmpty() ? f->DisplayText() : QString());
    adjustSize(); // sized to its text
}
