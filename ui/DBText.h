// TDBText: a label showing one field of a data source's current record,
// sized to its text.
#pragma once

#include <DataSource.h>

#include <QLabel>

#include <memory>

class TDBText : public QLabel
{
    Q_OBJECT
public:
    explicit TDBText(QWidget *parent = nullptr);
    ~TDBText() override;

    TDataSource *DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource *Value);
    QString DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const QString &Value);

private:
    void DataChange();

    std::unique_ptr<TFieldDataLink> FDataLink;
};
