// Runs GoogleTest inside a real Qt application on Qt's offscreen platform plugin,
// set up the way the program sets it up.

#include "kit/MessageBox.h"
#include "kit/qt/KitApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // No session bus: nothing a test does may reach the desktop's services.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    testing::InitGoogleTest(&argc, argv);
    KitApplication application(argc, argv, AfxReportHandlerException);
    return RUN_ALL_TESTS();
}
