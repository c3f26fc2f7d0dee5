// What assistive technologies learn from the dialogs: their role and state,
// and the order in which Tab moves the focus and selects a box.

#include "tests/gui/DialogDriver.h"
#include "tests/gui/MainDialogFixture.h"
#include "ui/CAboutDlg.h"
#include "ui/CMyQuandrelDlg.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a box went through while one key was handled, in order: the focus
// arriving (QApplication tells of it just before screen readers hear of it),
// and each change of its selection.
class BoxHistory {
public:
    explicit BoxHistory(QLineEdit* box) {
        m_connections = {
            QObject::connect(qApp, &QApplication::focusChanged,
                             [this, box](QWidget*, QWidget* now) {
                                 if (now == box)
                                     m_steps << QStringLiteral("focus");
                             }),
            QObject::connect(box, &QLineEdit::selectionChanged,
                             [this] { m_steps << QStringLiteral("selection"); }),
        };
    }
    ~BoxHistory() {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    BoxHistory(const BoxHistory&) = delete;
    BoxHistory& operator=(const BoxHistory&) = delete;

    QStringList Steps() const { return m_steps; }

private:
    QStringList m_steps;
    std::vector<QMetaObject::Connection> m_connections;
};

void ExpectModalDialog(QWidget* window) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Dialog);
    EXPECT_TRUE(accessible->state().modal);
}

class ScreenReaderTest : public MainDialogFixture {};

TEST_F(ScreenReaderTest, BothDialogsAreModalDialogs) {
    ExpectModalDialog(driver.Window());
    CAboutDlg about;
    DialogDriver aboutDriver(about);
    ASSERT_TRUE(aboutDriver.Begin());
    ExpectModalDialog(aboutDriver.Window());
    aboutDriver.Finish();
}

struct TabIntoBox {
    const char* name;
    int from;
    Qt::Key key;
    int box;
    const char* text;
};

const TabIntoBox kTabsIntoBoxes[] = {
    {"Tab into a box holding text", IDCANCEL, Qt::Key_Tab, 1000, "1295"},
    {"Tab from a button into a box", 1001, Qt::Key_Tab, 1002, "00000ZZ"},
    {"Shift+Tab back into a box", 1003, Qt::Key_Backtab, 1002, "ABC"},
};

// A screen reader that hears of the caret or the selection before the focus
// moves its attention silently, then finds nothing new to announce.
TEST_F(ScreenReaderTest, TabSelectsABoxOnlyAfterTheFocusArrives) {
    for (const TabIntoBox& row : kTabsIntoBoxes) {
        SCOPED_TRACE(row.name);
        driver.Box(row.box)->setText(QString::fromUtf8(row.text));
        driver.Box(row.box)->deselect();
        driver.Focus(row.from);
        BoxHistory history(driver.Box(row.box));
        driver.Press(row.key);

        EXPECT_EQ(driver.FocusedId(), row.box);
        EXPECT_EQ(history.Steps(), QStringList({"focus", "selection"}));
        EXPECT_EQ(driver.Box(row.box)->selectedText(), QString::fromUtf8(row.text));
    }
}

} // namespace
