/*
 * Shows a parsed update offer in a window-modal dialog. The constructor builds a fixed layout: a
 * painted picture on the left, and the heading, version line, read-only notes and two buttons on
 * the right. Execute fills in the offer, centres the dialog and opens it without blocking. The
 * open button passes the offer's page to the launcher and accepts; Close rejects. The offer is
 * kept in m_offer so the button can still reach the page after Execute has returned.
 */
#include "UpdateWizard.h"

#include "Launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The picture down the dialog's left side: the program's name on a blue
// gradient, 138 x 265 pixels.
QPixmap billboard()
{
    // This size matches the fixed size of the label that shows the picture, so it is neither
    // scaled nor cropped. The gradient fills every pixel of the pixmap.
    QPixmap pm(138, 265);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x3D, 0x6D, 0xEF));
    g.setColorAt(1, QColor(0xD5, 0xE4, 0xF2));
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text is inset 8 pixels at the sides and 16 at the top and bottom, and wraps within that
    // area.
    p.drawText(pm.rect().adjusted(8, 16, -8, -16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("WV Scolindex\nUpdate"));
    return pm;
}

} // namespace

// Every child is created with this dialog as its parent, so each one is deleted with the dialog.
TWebUpdateWizard::TWebUpdateWizard(QWidget *parent)
    : QDialog(parent), m_billboard(new QLabel(this)), m_heading(new QLabel(this)), m_version(new QLabel(this)),
      m_whatsNew(new QPlainTextEdit(this)), m_openPage(new QPushButton(tr("Open download page"), this)),
      m_close(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("WebUpdateWizard1"));
    setWindowTitle(QStringLiteral("WV QRL Scolindex Update "));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(12);
    setFont(f);

    m_billboard->setObjectName(QStringLiteral("Billboard"));
    m_billboard->setPixmap(billboard());
    m_billboard->setFixedSize(138, 265);
    m_heading->setObjectName(QStringLiteral("Heading"));
    m_heading->setText(tr("A newer version of WV Scolindex is available."));
    m_heading->setWordWrap(true);
    m_version->setObjectName(QStringLiteral("OfferedVersion"));
    m_whatsNew->setObjectName(QStringLiteral("WhatsNew"));
    m_whatsNew->setReadOnly(true);
    m_whatsNew->setAccessibleName(tr("What is new"));
    m_openPage->setObjectName(QStringLiteral("OpenPageBtn"));
    m_openPage->setAccessibleName(tr("Open download page"));
    m_openPage->setToolTip(tr("Opens the download page in your web browser"));
    m_openPage->setAccessibleDescription(m_openPage->toolTip());
    // As the default button, it is the one Enter activates.
    m_openPage->setDefault(true);
    m_close->setObjectName(QStringLiteral("CloseBtn"));
    m_close->setAccessibleName(tr("Close"));

    auto *text = new QVBoxLayout;
    text->addWidget(m_heading);
    text->addWidget(m_version);
    text->addWidget(new QLabel(tr("What is new:"), this));
    // Stretch factor 1 gives the notes box all the spare height.
    text->addWidget(m_whatsNew, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_openPage);
    buttons->addWidget(m_close);
    text->addLayout(buttons);
    auto *main = new QHBoxLayout(this);
    // The small left margin keeps the picture close to the dialog's edge.
    main->setContentsMargins(3, 8, 8, 8);
    main->addWidget(m_billboard, 0, Qt::AlignTop);
    main->addLayout(text, 1);
    resize(520, 300);

    connect(m_openPage, &QPushButton::clicked, this, &TWebUpdateWizard::openPage);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TWebUpdateWizard::Execute(const TUpdateOffer &offer)
{
    m_offer = offer;
    QString v = tr("Version %1").arg(offer.Version.toString());
    // A date is added only when it is valid; without one the line is just the version.
    if (offer.Date.isValid())
        v += tr(", published %1").arg(offer.Date.toString(QStringLiteral("dd/MM/yyyy")));
    m_version->setText(v);
    m_whatsNew->setPlainText(offer.WhatsNew);
    // Centred on the screen the program's window is on.
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
    if (const QScreen *s = anchor->screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // open() is window-modal and returns at once; the outcome arrives later through accept or
    // reject.
    open();
}

void TWebUpdateWizard::openPage()
{
    Launcher().OpenInBrowser(m_offer.Page);
    // Accepting closes the dialog once the browser has been asked to open the page.
    accept();
}
