#pragma once

#include "kit/CString.h"

#include <memory>

class QApplication;
class QTranslator;

// The Qt application behind the kit, set up as the program's start-up
// settings ask: the desktop's widget style, high-DPI scaling, the toolkit's
// own texts in Simplified Chinese, and no quitting when a window hides.
class KitApplication {
public:
    KitApplication(int& argc, char** argv);
    ~KitApplication();

    // The arguments after the program's name, joined with spaces.
    CString CommandLineAfterProgram() const;

    // Loads the toolkit's Chinese texts into `application`; used by tests too.
    static void InstallChineseTranslations(QApplication& application);

private:
    std::unique_ptr<QApplication> m_application;
};
