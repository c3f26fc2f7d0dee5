#pragma once

#include "tests/gui/DialogDriver.h"
#include "tests/gui/Menus.h"
#include "ui/CMyQuandrelDlg.h"

#include <gtest/gtest.h>

// The main dialog, running and driven, for each test; it ends after the test
// unless the test ended it, and a menu the test left open closes first.
class MainDialogFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.Begin()); }
    void TearDown() override {
        if (QMenu* menu = VisibleMenu())
            menu->close();
        if (dialog.GetSafeHwnd())
            driver.Finish();
    }

    CMyQuandrelDlg dialog;
    DialogDriver driver{dialog};
};
