// The texts a user reads, as tests/support/PinnedTexts.h writes them out. Each
// row reads its text everywhere the program keeps it (resources, constants)
// and everywhere the program shows it (the running dialogs, the message box,
// the system menu), so a changed character fails the row of that text alone.

#include "app/CMyQuandrelApp.h"
#include "convert/base36.h"
#include "kit/CMenu.h"
#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/qt/QtText.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/Menus.h"
#include "tests/gui/ModalWatcher.h"
#include "tests/support/PinnedTexts.h"
#include "ui/CAboutDlg.h"
#include "ui/CMyQuandrelDlg.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A text as found in one place.
struct Reading {
    std::string where;
    QString text;
};

using Readings = std::vector<Reading>;

struct PinnedText {
    const char* name;     // the row's name: letters and digits only
    const char16_t* text; // as the user must read it
    std::function<Readings()> read;
};

void PrintTo(const PinnedText& row, std::ostream* out) { *out << row.name; }

std::unique_ptr<CDialog> MakeDialog(int templateId) {
    if (templateId == 100)
        return std::make_unique<CAboutDlg>();
    return std::make_unique<CMyQuandrelDlg>();
}

// Runs the dialog of template `templateId` and reads it with `read`.
Reading WhileRunning(int templateId, const std::function<Reading(DialogDriver&)>& read) {
    std::unique_ptr<CDialog> dialog = MakeDialog(templateId);
    DialogDriver driver(*dialog);
    if (!driver.Begin())
        return {"dialog " + std::to_string(templateId), QStringLiteral("(did not start)")};
    Reading reading = read(driver);
    driver.Finish();
    return reading;
}

Readings Caption(int templateId) {
    return {{"template " + std::to_string(templateId),
             QString::fromUtf16(FindDialogTemplate(templateId)->caption)},
            WhileRunning(templateId, [](DialogDriver& driver) -> Reading {
                return {"the running window's title", driver.Window()->windowTitle()};
            })};
}

// The text of the control at `index` in template order, in the template and
// on the widget the kit made of it.
Readings ControlText(int templateId, size_t index) {
    const std::string control =
        "template " + std::to_string(templateId) + ", control " + std::to_string(index + 1);
    return {{control, QString::fromUtf16(FindDialogTemplate(templateId)->controls[index].text)},
            WhileRunning(templateId, [&](DialogDriver& driver) -> Reading {
                const auto widgets =
                    driver.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
                QWidget* widget = widgets.value(static_cast<qsizetype>(index));
                if (auto* label = qobject_cast<QLabel*>(widget))
                    return {control + " as shown", label->text()};
                if (auto* button = qobject_cast<QAbstractButton*>(widget))
                    return {control + " as shown", button->text()};
                return {control + " as shown", QStringLiteral("(no label or button)")};
            })};
}

Readings ErrorText() {
    return {{"Base36ErrorText", QString::fromUtf16(Base36ErrorText)},
            {"the conversion of \"!\"", ToQString(ConvertBase36TextToDecimal(CString(u"!"), 7))},
            WhileRunning(102, [](DialogDriver& driver) -> Reading {
                driver.Type(1004, "!");
                driver.Click(1003);
                return {"box 1005 after converting \"!\"", driver.Text(1005)};
            })};
}

// F1 in the main dialog; the Linux layer's help viewer shows nothing.
Readings HelpFailureText() {
    CMyQuandrelApp app;
    CMyQuandrelDlg dialog;
    app.m_pMainWnd = &dialog;
    DialogDriver driver(dialog);
    SeenMessageBox seen;
    if (driver.Begin()) {
        AcceptMessageBoxWhenShown(seen);
        driver.Press(Qt::Key_F1);
        driver.Finish();
    }
    app.m_pMainWnd = nullptr;
    return {{"the message box F1 shows", seen.text}};
}

// String 101, and the system menu's last entry, which the main dialog adds.
Readings AboutEntryText() {
    Readings readings = {{"string 101", ToQString(platform::LoadStringResource(101))}};
    CMyQuandrelDlg dialog;
    DialogDriver driver(dialog);
    if (!driver.Begin())
        return readings;
    CMenu* systemMenu = dialog.GetSystemMenu(FALSE);
    CString lastEntry;
    systemMenu->GetMenuString(systemMenu->GetMenuItemCount() - 1, lastEntry, MF_BYPOSITION);
    readings.push_back({"the system menu's last entry", ToQString(lastEntry)});
    driver.OpenSystemMenu();
    QMenu* menu = VisibleMenu();
    readings.push_back({"the system menu's last entry as shown",
                        menu ? menu->actions().last()->text() : QStringLiteral("(no menu)")});
    if (menu)
        menu->close();
    driver.Finish();
    return readings;
}

const PinnedText kPinnedTexts[] = {
    {"ErrorText", pinned::kErrorText, ErrorText},
    {"HelpFailure", pinned::kHelpFailure, HelpFailureText},
    {"AboutEntryString101", pinned::kAboutEntry, AboutEntryText},
    {"MainDialogCaption", pinned::kMainCaption, [] { return Caption(102); }},
    {"MainOkButton", pinned::kOkButton, [] { return ControlText(102, 0); }},
    {"MainCancelButton", pinned::kCancelButton, [] { return ControlText(102, 1); }},
    {"MainTitleLine", pinned::kTitleLine, [] { return ControlText(102, 2); }},
    {"ToBase36Button", pinned::kToBase36Button, [] { return ControlText(102, 4); }},
    {"ToDecimalButton", pinned::kToDecimalButton, [] { return ControlText(102, 6); }},
    {"AboutCaption", pinned::kAboutCaption, [] { return Caption(100); }},
    {"AboutVersionLine", pinned::kAboutVersionLine, [] { return ControlText(100, 1); }},
    {"AboutOkButton", pinned::kOkButton, [] { return ControlText(100, 3); }},
};

class UserVisibleText : public ::testing::TestWithParam<PinnedText> {};

TEST_P(UserVisibleText, ReadsAsWrittenEverywhere) {
    const PinnedText& row = GetParam();
    const QString expected = QString::fromUtf16(row.text);
    for (const Reading& reading : row.read())
        EXPECT_EQ(reading.text, expected) << reading.where;
}

INSTANTIATE_TEST_SUITE_P(Pinned, UserVisibleText, ::testing::ValuesIn(kPinnedTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
