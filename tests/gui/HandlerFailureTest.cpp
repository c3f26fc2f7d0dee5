// Memory running out in a message handler, and on the other ways input
// reaches the program: each failure is reported, and the dialog stays open
// as it was.

#include "kit/CDialogEx.h"
#include "kit/CWinApp.h"
#include "kit/qt/QtText.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/MainDialogFixture.h"
#include "tests/gui/Menus.h"
#include "tests/gui/ModalWatcher.h"
#include "tests/support/PinnedTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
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

// A dialog whose conversion handler runs out of memory.
class OutOfMemoryDialog : public CDialogEx {
    DECLARE_MESSAGE_MAP()

public:
    OutOfMemoryDialog() : CDialogEx(102) {}
    void OnConvert() { throw std::bad_alloc(); }
};

BEGIN_MESSAGE_MAP(OutOfMemoryDialog, CDialogEx)
    ON_BN_CLICKED(1001, &OutOfMemoryDialog::OnConvert)
END_MESSAGE_MAP()

TEST(MainDialogFailure, AllocationFailureIsReportedAndTheDialogStaysOpen) {
    OutOfMemoryDialog dialog;
    DialogDriver driver(dialog);
    ASSERT_TRUE(driver.Begin());
    driver.Type(1000, "12");
    SeenMessageBox seen;
    AcceptMessageBoxWhenShown(seen);
    driver.Click(1001);
    EXPECT_EQ(seen.text, QString::fromUtf16(pinned::kOutOfMemory));
    EXPECT_EQ(seen.title, ToQString(AfxGetAppName()));
    EXPECT_FALSE(dialog.HasEnded());
    EXPECT_EQ(driver.Text(1000), "12");
    driver.Finish();
}

// The main dialog with "12" in box 1000; the clipboard is emptied afterwards.
class HandlerFailureTest : public MainDialogFixture {
protected:
    void SetUp() override {
        MainDialogFixture::SetUp();
        if (!HasFatalFailure())
            driver.Type(1000, "12");
    }
    void TearDown() override {
        MainDialogFixture::TearDown();
        QApplication::clipboard()->clear();
    }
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
         d.RequestMenu(1000);
     }},
    {"paste from the edit menu",
     [](DialogDriver& d) {
         QApplication::clipboard()->setText("34");
         d.RequestMenu(1000);
         QMenu* menu = VisibleMenu();
         ASSERT_NE(menu, nullptr);
         QAction* paste = MenuEntry(menu, QString::fromUtf16(pinned::kPasteEntryStart));
         ASSERT_NE(paste, nullptr);
         RunOutOfMemoryOnTheClipboard();
         QMetaObject::invokeMethod(paste, &QAction::trigger, Qt::QueuedConnection);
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
        EXPECT_EQ(seen.text, QString::fromUtf16(pinned::kOutOfMemory));
        EXPECT_EQ(seen.title, ToQString(AfxGetAppName()));
        EXPECT_FALSE(dialog.HasEnded());
        EXPECT_EQ(driver.Text(1000), "12");
        if (QMenu* menu = VisibleMenu())
            menu->close();
    }
}

} // namespace
