// The Qt layer's application and its message loop: the Qt application
// behind the kit (KitApplication), its name, and the executable's file.

#include "kit/Platform.h"
#include "kit/qt/KitApplication.h"
#include "kit/qt/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

struct platform::Application::State {
    State(int argc, char** argv, void (*reportException)())
        : application(argc, argv, reportException) {}
    KitApplication application;
};

platform::Application::Application(int argc, char** argv, void (*reportException)())
    : m_state(std::make_unique<State>(argc, argv, reportException)) {}

platform::Application::~Application() = default;

int platform::Application::Finish(int result) { return m_state->application.Finish(result); }

void platform::NameApplication(const CString& name) {
    // Qt names the application after argv[0]; the class in WM_CLASS comes
    // from it and must match the desktop entry's StartupWMClass.
    QCoreApplication::setApplicationName(ToQString(name));
}

int platform::RunMessageLoop() { return QApplication::exec(); }

// Qt's widgets need no initialising of their own.
void platform::InitialiseCommonControls() {}

// Qt gives the file the process runs, with links resolved: started as
// `quandrel`, a link to `Quandrel`, the name is still "Quandrel", while a
// renamed copy takes its own name.
CString platform::ExecutableFolder() {
    return FromQString(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

CString platform::ExecutableFileName() {
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}
