#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class BoxMessages : public MessageService
{
public:
    Answer Show(const QString &text, Kind kind, QWidget *parent) override
    {
        QMessageBox box(parent);
        box.setText(text);
        box.setWindowTitle(QApplication::applicationDisplayName());
        switch (kind) {
        case Plain: box.setIcon(QMessageBox::NoIcon); break;
        case Warning: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        case Confirmation: box.setIcon(QMessageBox::Question); break;
        case Error: box.setIcon(QMessageBox::Critical); break;
        }
        if (kind == Confirmation) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? Yes : Cancel;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Ok;
    }
    void Beep() override { QApplication::beep(); }
};

BoxMessages g_default;
MessageService *g_current = nullptr;

} // namespace

MessageService &Messages()
{
    return g_current ? *g_current : g_default;
}

MessageService *SetMessages(MessageService *service)
{
    MessageService *old = g_current;
    g_current = service;
    return old;
}
