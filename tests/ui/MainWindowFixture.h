// The real main window on the shipped data file, made and let go in the
// program's order: the window first, then the data module over a copy of
// the data file in a temporary folder; at the end the data module goes
// first. The program's globals (Mainform, DM) point at both while they live.
#pragma once

#include <Datamodule.h>
#include <Mainfrm.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class MainWindowFixture
{
public:
    MainWindowFixture() = default;
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;
    ~MainWindowFixture() { destroy(); }

    // The window alone, as at start-up before the data module.
    void createWindow()
    {
        m_form = std::make_unique<TMainform>();
        Mainform = m_form.get();
    }
    void createDataModule()
    {
        m_dm = std::make_unique<TDM>(TDMSetup{m_folder.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
        DM = m_dm.get();
    }
    // Shows the window; false when it never came on screen.
    bool show()
    {
        m_form->show();
        return QTest::qWaitForWindowExposed(m_form.get());
    }
    void destroy()
    {
        m_dm.reset();
        DM = nullptr;
        m_form.reset();
        Mainform = nullptr;
    }

    TMainform &form() const { return *m_form; }
    TDM &dm() const { return *m_dm; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TMainform> m_form;
    std::unique_ptr<TDM> m_dm;
};
