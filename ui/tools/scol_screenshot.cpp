// Starts the program as VIRevovir does and saves a picture of its main
// window, taken from the display server once the grid has painted its rows:
//   scol_screenshot OUT.png [--quickfind TEXT]
//   scol_screenshot OUT.png --columns   (the whole screen, the column manager
//                                        open over the main window)
// Run under Xvfb by scripts/screenshot.sh for the README.
#include "DBGridEh.h"
#include "DisplayOpt.h"
#include "Fonts.h"
#include "Mainfrm.h"
#include "Program.h"
#include "VolFndEd.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIRevovir"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: scol_screenshot OUT.png [--quickfind TEXT]\n");
        return 2;
    }
    RegisterWindowsFonts();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString typed = argc >= 4 && qstrcmp(argv[2], "--quickfind") == 0 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool columns = argc >= 3 && qstrcmp(argv[2], "--columns") == 0;

    int result = 1;
    auto *poll = new QTimer(&app);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
        if (!Mainform || !Mainform->isVisible() || Mainform->QRLGrid->model()->rowCount() == 0)
            return;
        poll->stop();
        if (columns) {
            // The dialog runs modally: the picture is taken from inside its loop.
            QTimer::singleShot(800, &app, [&] {
                // The main window as it paints itself (the display server
                // returns it blank while the dialog's loop runs), the dialog
                // from the display server, laid over one another where they stand.
                const QRect main = Mainform->frameGeometry();
                const QRect dialog = DisplayOptions->frameGeometry();
                const QRect all = main.united(dialog).adjusted(-16, -16, 16, 16);
                QPixmap shot(all.size());
                shot.fill(QColor(0x3A, 0x4A, 0x5C));
                {
                    QPainter p(&shot);
                    p.drawPixmap(Mainform->geometry().topLeft() - all.topLeft(), Mainform->grab());
                    p.drawPixmap(dialog.topLeft() - all.topLeft(),
                                 DisplayOptions->screen()->grabWindow(DisplayOptions->winId()));
                }
                result = shot.save(out) ? 0 : 1;
                std::printf("%s: %dx%d\n", qPrintable(out), shot.width(), shot.height());
                DisplayOptions->close();
                Mainform->close();
            });
            Mainform->ManageColumnPositions1->trigger();
            return;
        }
        if (!typed.isEmpty()) {
            Mainform->QuickFind1->setFocus();
            Mainform->QuickFind1->setText(typed);
        }
        // Let the search's delay run out and the window settle on the display.
        QTimer::singleShot(800, &app, [&] {
            const QPixmap shot = Mainform->screen()->grabWindow(Mainform->winId());
            result = shot.save(out) ? 0 : 1;
            std::printf("%s: %dx%d\n", qPrintable(out), shot.width(), shot.height());
            Mainform->close();
        });
    });
    poll->start();
    const int rc = RunVIRevovir();
    return rc != 0 ? rc : result;
}
