/*
 * Builds a modeless find dialog parented to the grid and turns its settings into one
 * TDBGridEh::FindText call for each press of Find next. The check boxes and the Down button are
 * read at each press, so a change made between presses applies from the next search on. Close only
 * hides the dialog; the grid keeps it and shows it again.
 */
#include "GridFindDialog.h"

#include "DBGridEh.h"

#include <Messages.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QCheckBox *checkBox(const QString &caption, const QString &name, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    // The object name lets the box be looked up by name among the dialog's children.
    c->setObjectName(name);
    return c;
}

} // namespace

TGridFindDialogEh::TGridFindDialogEh(TDBGridEh *grid)
    : QDialog(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    // This removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setAccessibleName(QStringLiteral("Text to find"));
    m_matchCase = checkBox(QStringLiteral("Match &case"), QStringLiteral("MatchCase"), this);
    m_wholeCell = checkBox(QStringLiteral("&Whole cell"), QStringLiteral("WholeCell"), this);
    m_currentColumn = checkBox(QStringLiteral("Current c&olumn only"), QStringLiteral("CurrentColumnOnly"), this);

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *up = new QRadioButton(QStringLiteral("&Up"), direction);
    up->setObjectName(QStringLiteral("Up"));
    m_down = new QRadioButton(QStringLiteral("&Down"), direction);
    m_down->setObjectName(QStringLiteral("Down"));
    // Down starts checked, so searches go forward unless Up is chosen. The direction is read from
    // m_down alone, which is why Up needs no member.
    m_down->setChecked(true);
    auto *dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(up);
    dirLayout->addWidget(m_down);

    auto *buttons = new QDialogButtonBox(this);
    m_findNext = buttons->addButton(QStringLiteral("&Find next"), QDialogButtonBox::ActionRole);
    m_findNext->setObjectName(QStringLiteral("FindNext"));
    // Find next is the default button, so Enter in the text box runs a search.
    m_findNext->setDefault(true);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close"));
    connect(m_findNext, &QPushButton::clicked, this, &TGridFindDialogEh::FindNext);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), m_text);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_wholeCell);
    layout->addWidget(m_currentColumn);
    layout->addWidget(direction);
    layout->addWidget(buttons);
}

bool TGridFindDialogEh::FindNext()
{
    const QString what = m_text->text();
    // Empty text runs no search and shows no message.
    if (what.isEmpty())
        return false;
    GridText::FindOptions options;
    options.matchCase = m_matchCase->isChecked();
    options.wholeCell = m_wholeCell->isChecked();
    options.forward = m_down->isChecked();
    if (m_grid->FindText(what, options, m_currentColumn->isChecked()))
        return true;
    // Only a failed search tells the user; the dialog stays open for another try.
    Messages().Show(QStringLiteral("Cannot find \"%1\".").arg(what), MessageService::Information, this);
    return false;
}
