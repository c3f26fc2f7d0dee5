// Failures on the ways input reaches the program other than a message
// handler: each is reported like a handler's, and the dialog stays as it was.

#include "kit/CWinApp.h"
#include "kit/qt/QtText.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/ModalWatcher.h"
#include "ui/CMyQuandrelDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// Clipboard contents whose text cannot be had: memory runs out reading it.
class OutOfMemoryMimeData : public QMimeData {
public:
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { throw std::bad_alloc(); }
};

QMenu* VisibleMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// Closes the next message box whenever it runs, however many events come
// before it, remembering what it showed; watches as long as `scope` lives.
void AcceptNextMessageBox(SeenMessageBox& seen, QObject& scope) {
    auto* poll = new QTimer(&scope);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        if (QMessageBox* box = VisibleMessageBox()) {
            seen = {true, box->windowTitle(), box->text(), box->icon()};
            poll->stop();
            box->accept();
        }
    });
    poll->start(10);
}

class HandlerFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Begin());
        driver.Type(1000, "12");
    }
    void TearDown() override {
        if (QMenu* menu = VisibleMenu())
            menu->close();
        QApplication::clipboard()->clear();
        if (dialog.GetSafeHwnd())
            driver.Finish();
    }

    CMyQuandrelDlg dialog;
    DialogDriver driver{dialog};
};

struct FailingPath {
    const char* name;
    std::function<void(DialogDriver&)> act;
};

void RunOutOfMemoryOnTheClipboard() {
    QApplication::clipboard()->setMimeData(new OutOfMemoryMimeData);
}

// Ctrl+V, the middle button and the edit menu read the clipboard (the edit
// menu when it opens, too); a timer stands for the program's other
// callbacks (socket notifications, queued calls).
const FailingPath kFailingPaths[] = {
    {"Ctrl+V",
     [](DialogDriver& d) {
         RunOutOfMemoryOnTheClipboard();
         d.Press(Qt::Key_V, Qt::ControlModifier);
     }},
    {"opening the edit menu",
     [](DialogDriver& d) {
         RunOutOfMemoryOnTheClipboard();
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                   d.Control(1000)->mapToGlobal(QPoint(2, 2)));
         QApplication::sendEvent(d.Control(1000), &request);
     }},
    {"paste from the edit menu",
     [](DialogDriver& d) {
         QApplication::clipboard()->setText("34");
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                   d.Control(1000)->mapToGlobal(QPoint(2, 2)));
         QApplication::sendEvent(d.Control(1000), &request);
         QMenu* menu = VisibleMenu();
         ASSERT_NE(menu, nullptr);
         RunOutOfMemoryOnTheClipboard();
         for (QAction* action : menu->actions())
             if (action->text().startsWith(QStringLiteral("粘贴")))
                 QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
         QApplication::processEvents();
     }},
    {"a timer",
     [](DialogDriver&) {
         QTimer::singleShot(0, [] { throw std::bad_alloc(); });
         QApplication::processEvents();
     }},
};

TEST_F(HandlerFailureTest, AllocationFailureOnEachPathIsReportedAndTheDialogStays) {
    for (const auto& row : kFailingPaths) {
        SCOPED_TRACE(row.name);
        driver.Focus(1000);
        SeenMessageBox seen;
        QObject scope;
        AcceptNextMessageBox(seen, scope);
        row.act(driver);
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.shown; }, 2000)) << "no message box";
        EXPECT_EQ(seen.text, QStringLiteral("内存不足。"));
        EXPECT_EQ(seen.title, ToQString(AfxGetAppName()));
        EXPECT_FALSE(dialog.HasEnded());
        EXPECT_EQ(driver.Text(1000), "12");
        if (QMenu* menu = VisibleMenu())
            menu->close();
    }
}

TEST_F(HandlerFailureTest, PasteTakesOnlyWhatFitsOfTheFirstLine) {
    struct Row {
        const char* name;
        QString clipboard;
        QString expected;
    };
    const Row rows[] = {
        {"long text", QString(1 << 20, u'7'), "1277777777"},
        {"line break first", QStringLiteral("34\n56"), "1234"},
        {"carriage returns left out", QStringLiteral("3\r4\r\n5"), "1234"},
        {"a line break only", QStringLiteral("\n99"), "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.Box(1000)->setText("12");
        QApplication::clipboard()->setText(row.clipboard);
        driver.Focus(1000);
        driver.Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(driver.Text(1000), row.expected);
    }
}

// Two right-clicks at one place within the double-click time: the second
// one's press opens the menu, and its double click must not close it.
TEST_F(HandlerFailureTest, MenuOpenedByAQuickSecondRightClickStaysOpen) {
    const QPoint at(3, 3);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, driver.Window()->mapToGlobal(at));
    QApplication::sendEvent(driver.Window(), &request);
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr);
    const QPoint global = driver.Window()->mapToGlobal(at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, menu->mapFromGlobal(global), global,
                            Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &doubleClick);
    EXPECT_TRUE(menu->isVisible());
}

} // namespace
