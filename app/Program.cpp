#include "Program.h"

#include "DisplayOpt.h"
#include "Mainfrm.h"
#include "Messages.h"
#include "QuitOnSignal.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int RunVIRevovir(const TDMSetup &setup)
{
    // The main window first: its creation touches no data, so it may exist
    // before the data module.
    auto mainform = std::make_unique<TMainform>();
    Mainform = mainform.get();
    auto dm = std::make_unique<TDM>(setup);
    DM = dm.get();
    // Owned by the main window as its parent, but freed first, below.
    DisplayOptions = new TDisplayOptions(Mainform);

    int result = 1;
    // The module reports a failed connection; ending the program is ours.
    QObject::connect(DM, &TDM::OnConnectionFailed, Mainform, &QWidget::close);
    if (!DM->ConnectionFailed()) {
        QuitOnTerminationSignals(); // after the engine has put its own handlers in
        Mainform->show();
        // For whoever reads the message log: the loop runs, signals are ours.
        QTimer::singleShot(0, [] { NoteInMessageLog(QStringLiteral("ready")); });
        result = QApplication::exec();
    }

    // Freed in the reverse order of creation.
    delete DisplayOptions;
    DisplayOptions = nullptr;
    dm.reset();
    DM = nullptr;
    mainform.reset();
    Mainform = nullptr;
    return result;
}
