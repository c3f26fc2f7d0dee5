/*
 * Drives the main dialog's system menu, its About box and its F1 help with keys, clicks and system
 * commands. The fixture puts an application object around the dialog and installs a help viewer
 * that records the request and reports failure. A modal box holds up the call that opens it, so a
 * test first arms a watcher and then triggers the box. The watcher notes what it sees in a struct
 * of the test and closes the box, and the test checks the struct afterwards. The ways to open the
 * menu and to close the About box are tables, walked row by row.
 */
#include "app/CMyQuandrelApp.h"
#include "kit/CMenu.h"
#include "kit/qt/HelpService.h"
#include "kit/qt/QtText.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/MainDialogFixture.h"
#include "tests/gui/Menus.h"
#include "tests/gui/ModalWatcher.h"
#include "tests/support/PinnedTexts.h"
#include "ui/CAboutDlg.h"
#include "ui/CMyQuandrelDlg.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The About box while it runs, and what the main dialog looked like then.
struct AboutSeen {
    // Stays false unless the watcher really found an About box, so it also proves that none
    // opened.
    bool open = false;
    QString caption;
    QStringList texts;
    bool iconShown = false;
    int focusedId = 0;
    QPoint centre;
    QPoint ownerCentre;
};

// What the help viewer was last asked for.
struct HelpRequest {
    CString helpFile;
    // Tests clear the request first, so 0 afterwards means that no help was asked for.
    DWORD context = 0;
};

// The main dialog with the application object around it, as in the program.
class AboutAndMenuTest : public MainDialogFixture {
protected:
    // The main window pointer and the viewer are in place before the base fixture starts its work,
    // and TearDown undoes them only after the base has finished.
    void SetUp() override {
        app.m_pMainWnd = &dialog;
        // A viewer that shows nothing, as the Linux layer's, and keeps the request.
        previousViewer = SetHelpViewer([this](const CString& file, DWORD context) {
            // Returning false tells the program that no help was shown, which leads to the failure
            // message the F1 tests expect.
            help = {file, context};
            return false;
        });
        MainDialogFixture::SetUp();
    }
    void TearDown() override {
        MainDialogFixture::TearDown();
        app.m_pMainWnd = nullptr;
        // The installed viewer captures this fixture, so it must not outlive it.
        SetHelpViewer(previousViewer);
    }

    // Looks at the About box once it runs, then closes it with `close`.
    void WhenAboutRuns(AboutSeen& seen, std::function<void(DialogDriver&)> close) {
        // The watcher keeps a reference to `seen`, which must therefore live until the box has
        // run; `close` is copied.
        WhenModalRuns([this, &seen, close] {
            CDialog* about = CDialog::TopModalDialog();
            // The top modal dialog may be the main dialog itself or some other one. Then nothing
            // is recorded or closed, and `seen.open` stays false.
            if (!about || about == &dialog || !dynamic_cast<CAboutDlg*>(about))
                return;
            QWidget* window = WidgetOf(about->GetSafeHwnd());
            seen.open = true;
            seen.caption = window->windowTitle();
            for (QLabel* label : window->findChildren<QLabel*>()) {
                // A label that holds a picture counts as the icon; the others supply the texts.
                if (!label->pixmap().isNull())
                    seen.iconShown = true;
                else
                    seen.texts << label->text();
            }
            seen.centre = window->geometry().center();
            seen.ownerCentre = driver.Window()->geometry().center();
            DialogDriver aboutDriver(*about);
            seen.focusedId = aboutDriver.FocusedId();
            // The main dialog takes no input meanwhile.
            driver.Click(1001);
            // Closing comes last, since everything above reads the box while it is open.
            close(aboutDriver);
        });
    }

    CMyQuandrelApp app;
    HelpRequest help;
    HelpViewer previousViewer;
};

TEST_F(AboutAndMenuTest, SystemMenuEndsWithTheAboutEntry) {
    CMenu* menu = dialog.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = menu->GetMenuItemCount();
    // The checks below index back to count - 3: the close entry, a separator and the About entry.
    ASSERT_GE(count, 3);
    CString lastText;
    menu->GetMenuString(count - 1, lastText, MF_BYPOSITION);
    EXPECT_EQ(lastText, CString(pinned::kAboutEntry));
    EXPECT_EQ(menu->GetMenuItemID(count - 1), 0x0010u);
    EXPECT_EQ(menu->GetMenuState(count - 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(menu->GetMenuItemID(count - 3), SC_CLOSE);
}

// One way to open the system menu; the name marks the row in a failure message.
struct MenuOpening {
    const char* name;
    std::function<void(DialogDriver&)> open;
};

const MenuOpening kMenuOpenings[] = {
    {"Alt+Space", [](DialogDriver& d) { d.Press(Qt::Key_Space, Qt::AltModifier); }},
    {"right-click on the background", [](DialogDriver& d) { d.RightClickBackground(); }},
    {"Menu key on a button", [](DialogDriver& d) { d.RequestMenu(1001); }},
    {"Shift+F10 on a button",
     [](DialogDriver& d) {
         // The focus goes to a button first, because in an edit box the same keys open the box's
         // own menu, as the next test shows.
         d.Focus(IDCANCEL);
         d.Press(Qt::Key_F10, Qt::ShiftModifier);
     }},
};

TEST_F(AboutAndMenuTest, SystemMenuOpensEachWay) {
    for (const auto& row : kMenuOpenings) {
        SCOPED_TRACE(row.name);
        row.open(driver);
        QMenu* menu = VisibleMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "systemMenu");
        const QStringList texts = MenuTexts(menu);
        EXPECT_EQ(texts.last(), QString::fromUtf16(pinned::kAboutEntry));
        EXPECT_TRUE(texts.contains(QString::fromUtf16(pinned::kCloseEntry)));
        // Closed so that the next row cannot find this menu and pass without opening its own.
        menu->close();
    }
}

TEST_F(AboutAndMenuTest, ShiftF10OnABoxOpensItsOwnChineseMenu) {
    driver.Focus(1000);
    driver.Press(Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->objectName(), "systemMenu");
    // Joining the entries lets the pinned start match part of one; searching the list itself would
    // need a whole entry.
    EXPECT_TRUE(MenuTexts(menu).join(' ').contains(QString::fromUtf16(pinned::kPasteEntryStart)))
        << MenuTexts(menu).join(' ').toStdString();
    menu->close();
}

TEST_F(AboutAndMenuTest, PressingAInTheMenuOpensTheAboutBox) {
    // Gives the convert button something to work on. The watcher clicks that button while About is
    // open, so box 1002 would fill if the main dialog still took input.
    driver.Type(1000, "42");
    driver.OpenSystemMenu();
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr);
    AboutSeen seen;
    // Armed before the key press, because the box may already run, and need closing, inside that
    // call.
    WhenAboutRuns(seen, [](DialogDriver& about) { about.Press(Qt::Key_Escape); });
    QTest::keyClick(menu, Qt::Key_A);
    QApplication::processEvents();
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.caption, QString::fromUtf16(pinned::kAboutCaption));
    EXPECT_TRUE(seen.iconShown);
    EXPECT_TRUE(seen.texts.contains(QString::fromUtf16(pinned::kAboutVersionLine)));
    // With the focus on OK, Space can close the box too, which the closing table below relies on.
    EXPECT_EQ(seen.focusedId, IDOK);
    // Centred window on window; the frames may differ by a few pixels.
    EXPECT_LE((seen.centre - seen.ownerCentre).manhattanLength(), 8);
    // Once About is gone the main dialog must be the top modal one again, with its text kept.
    EXPECT_EQ(CDialog::TopModalDialog(), &dialog);
    EXPECT_EQ(driver.Text(1000), "42");
    EXPECT_TRUE(driver.Text(1002).isEmpty()) << "the main dialog took a click while About was open";
}

// Two right-clicks at one place within the double-click time: the second
// one's press opens the menu, and its double click must not close it.
TEST_F(AboutAndMenuTest, MenuOpenedByAQuickSecondRightClickStaysOpen) {
    const QPoint at(3, 3);
    driver.RightClickBackground(at);
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr);
    // The open menu receives the second click's event, so the same screen point is converted to
    // the menu's own coordinates.
    const QPoint global = driver.Window()->mapToGlobal(at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, menu->mapFromGlobal(global), global,
                            Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &doubleClick);
    EXPECT_TRUE(menu->isVisible());
}

// One way to close the About box, run by the watcher while the box is open.
struct AboutClosing {
    const char* name;
    std::function<void(DialogDriver&)> close;
};

const AboutClosing kAboutClosings[] = {
    {"OK", [](DialogDriver& d) { d.Click(IDOK); }},
    {"Enter", [](DialogDriver& d) { d.Press(Qt::Key_Return); }},
    {"Space", [](DialogDriver& d) { d.Press(Qt::Key_Space); }},
    {"Escape", [](DialogDriver& d) { d.Press(Qt::Key_Escape); }},
    {"close request", [](DialogDriver& d) { d.Window()->close(); }},
    {"Alt+F4", [](DialogDriver& d) { d.Press(Qt::Key_F4, Qt::AltModifier); }},
};

TEST_F(AboutAndMenuTest, EachWayClosesTheAboutBoxAndTheMainDialogStays) {
    // A text to find again after each round, showing that closing About leaves the main dialog's
    // contents alone.
    driver.Type(1004, "Z");
    for (const auto& row : kAboutClosings) {
        SCOPED_TRACE(row.name);
        // Fresh for each row, so an earlier row's result cannot hide a box that failed to open.
        AboutSeen seen;
        WhenAboutRuns(seen, row.close);
        dialog.SendMessage(WM_SYSCOMMAND, 0x0010, 0);
        EXPECT_TRUE(seen.open);
        EXPECT_EQ(CDialog::TopModalDialog(), &dialog);
        EXPECT_FALSE(dialog.HasEnded());
        EXPECT_EQ(driver.Text(1004), "Z");
    }
}

TEST_F(AboutAndMenuTest, OnlyCommands0x10To0x1FOpenTheAboutBox) {
    // The low four bits of a system command do not count: 0x17 and 0x1F both mask to 0x10 and open
    // the box, while 0x20 and 0 do not.
    for (UINT command : {0x0010u, 0x0017u, 0x001Fu, 0x0020u, 0x0000u}) {
        SCOPED_TRACE(command);
        AboutSeen seen;
        WhenAboutRuns(seen, [](DialogDriver& about) { about.Press(Qt::Key_Escape); });
        dialog.SendMessage(WM_SYSCOMMAND, command, 0);
        // The watcher refers to `seen`, so pending events are handled before it goes out of scope,
        // also when no box opens.
        QApplication::processEvents();
        EXPECT_EQ(seen.open, (command & 0xFFF0) == 0x0010);
    }
    EXPECT_FALSE(dialog.HasEnded());
    // The close command must still end the dialog after all the others, with the same result as
    // Cancel.
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(driver.Finish(), IDCANCEL);
}

TEST_F(AboutAndMenuTest, F1AsksForTheMainDialogsHelpAndReportsTheFailure) {
    help = {};
    driver.Type(1000, "7");
    SeenMessageBox seen;
    // Must precede the key press, which brings up the message box that this accepts.
    AcceptMessageBoxWhenShown(seen);
    driver.Press(Qt::Key_F1);
    // The About box asks with 0x20064, so the context tells which dialog wanted help.
    EXPECT_EQ(help.context, 0x20066u);
    // Only the end of the path is compared, so the test does not depend on the folder.
    EXPECT_TRUE(ToQString(help.helpFile).endsWith(ToQString(AfxGetAppName()) + ".HLP"));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QString::fromUtf16(pinned::kHelpFailure));
    EXPECT_EQ(seen.title, ToQString(AfxGetAppName()));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(driver.Text(1000), "7");
    EXPECT_FALSE(dialog.HasEnded());
}

TEST_F(AboutAndMenuTest, F1WithAModifierAsksForNothing) {
    for (auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        // Cleared on each pass, so a request made with one modifier is not blamed on the next.
        help = {};
        driver.Press(Qt::Key_F1, modifier);
        EXPECT_EQ(help.context, 0u);
        EXPECT_EQ(VisibleMessageBox(), nullptr);
    }
}

TEST_F(AboutAndMenuTest, F1InTheAboutBoxAsksForItsHelp) {
    help = {};
    AboutSeen seen;
    SeenMessageBox box;
    // Two boxes nest here: F1 inside About raises the help failure message, so its watcher is
    // armed from within the About watcher. Escape then closes About once the message has been
    // accepted.
    WhenAboutRuns(seen, [&box](DialogDriver& about) {
        AcceptMessageBoxWhenShown(box);
        about.Press(Qt::Key_F1);
        about.Press(Qt::Key_Escape);
    });
    dialog.SendMessage(WM_SYSCOMMAND, 0x0010, 0);
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(help.context, 0x20064u);
    EXPECT_TRUE(box.shown);
}

} // namespace
