// The dialog that tells the user a newer version is offered: what is new,
// and a button that opens the download page in the browser (through the
// launch service). Nothing is downloaded or installed by the program.
#pragma once

#include "UpdateControlFile.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TWebUpdateWizard : public QDialog
{
    Q_OBJECT
public:
    explicit TWebUpdateWizard(QWidget *parent = nullptr);

    // Shows the offer without blocking (window-modal over the parent);
    // returns at once.
    void Execute(const TUpdateOffer &offer);
    const TUpdateOffer &Offer() const { return m_offer; }

private:
    void openPage();

    TUpdateOffer m_offer;
    QLabel *m_billboard;
    QLabel *m_heading;
    QLabel *m_version;
    QPlainTextEdit *m_whatsNew;
    QPushButton *m_openPage;
    QPushButton *m_close;
};
