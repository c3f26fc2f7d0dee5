/*
 * Checks the main dialog from the outside: keys, clicks, input-method events and clipboard
 * contents go in through DialogDriver, and texts, focus, geometry and end codes are read back.
 * Button 1001 converts the decimal text of box 1000 into box 1002, and button 1003 converts the
 * base-36 text of box 1004 into box 1005. Tests on MainDialogTest get a running dialog from the
 * fixture. The tests that loop over rows with a dialog for each row build it themselves, with
 * Begin before any input and Finish after the last text is read. The clipboard belongs to the
 * application and outlasts a test, so each test that pastes fills it first.
 */
#include "convert/base36.h"
#include "kit/Platform.h"
#include "kit/qt/LoadedIcon.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/MainDialogFixture.h"
#include "tests/gui/Menus.h"
#include "tests/support/PinnedTexts.h"
#include "ui/CMyQuandrelDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const QString kErrorText = QString::fromUtf16(Base36ErrorText);

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own.
class MainDialogTest : public MainDialogFixture {};

TEST_F(MainDialogTest, StartsEmptyWithFocusOnOk) {
    EXPECT_EQ(driver.Window()->windowTitle(), QStringLiteral("Quandrel"));
    for (int id : {1000, 1002, 1004, 1005})
        EXPECT_TRUE(driver.Text(id).isEmpty()) << id;
    EXPECT_EQ(driver.FocusedId(), IDOK);
    EXPECT_FALSE(dialog.HasEnded());
}

// The walk starts on OK, where the dialog puts the focus at first. The forward round ends on OK
// again, which shows that the order wraps and gives the backward round the same starting point.
TEST_F(MainDialogTest, TabVisitsTheTabStopsInTemplateOrder) {
    const int forward[] = {IDCANCEL, 1000, 1001, 1002, 1003, 1004, 1005, IDOK};
    for (int expected : forward) {
        driver.Press(Qt::Key_Tab);
        EXPECT_EQ(driver.FocusedId(), expected);
    }
    const int backward[] = {1005, 1004, 1003, 1002, 1001, 1000, IDCANCEL, IDOK};
    for (int expected : backward) {
        driver.Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(driver.FocusedId(), expected);
    }
}

// A key with Ctrl, Alt or Meta held is not the dialog's (but Alt+F4 and
// Alt+Space, with Alt alone): no focus moves, by the kit or by Qt's own
// focus chain, and the dialog stays open.
TEST_F(MainDialogTest, KeysWithMetaHeldAreNotTheDialogs) {
    // Enter and Escape would end the dialog if pressed alone, and Tab would move the focus, so
    // each row adds a modifier that must stop this.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Meta+Tab", Qt::Key_Tab, Qt::MetaModifier},
        {"Shift+Meta+Tab", Qt::Key_Backtab, Qt::ShiftModifier | Qt::MetaModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Meta+Enter", Qt::Key_Return, Qt::MetaModifier},
        {"Meta+Escape", Qt::Key_Escape, Qt::MetaModifier},
        {"Alt+Meta+F4", Qt::Key_F4, Qt::AltModifier | Qt::MetaModifier},
    };
    for (const auto& row : keys) {
        // Puts the focus back for each row, so that one failing row does not upset the next. Box
        // 1000 has tab stops on both sides, so a move in either direction shows.
        driver.Focus(1000);
        driver.Press(row.key, row.modifiers);
        EXPECT_EQ(driver.FocusedId(), 1000) << row.name;
        EXPECT_FALSE(dialog.HasEnded()) << row.name;
    }
}

struct EndingCase {
    const char* name;
    // Runs on a dialog that is already open, and must end it without calling Finish.
    std::function<void(DialogDriver&)> act;
    int endCode;
};

// Enter ends with OK from a box or from OK itself, but with Cancel when Cancel has the focus: the
// focused button goes before the default one.
const EndingCase kEndings[] = {
    {"click OK", [](DialogDriver& d) { d.Click(IDOK); }, IDOK},
    {"Space on OK",
     [](DialogDriver& d) {
         d.Focus(IDOK);
         d.Press(Qt::Key_Space);
     },
     IDOK},
    {"Enter in box 1000",
     [](DialogDriver& d) {
         // Gives the dialog something to convert: if Enter pressed button 1001 as well, box 1002
         // would show a result, and the test below would see it.
         d.Type(1000, "12");
         d.Press(Qt::Key_Return);
     },
     IDOK},
    {"Enter in box 1005",
     [](DialogDriver& d) {
         d.Focus(1005);
         // Qt has a separate key code for the Enter key of the keypad, so both codes need a row.
         d.Press(Qt::Key_Enter, Qt::KeypadModifier);
     },
     IDOK},
    {"Enter on OK",
     [](DialogDriver& d) {
         d.Focus(IDOK);
         d.Press(Qt::Key_Return);
     },
     IDOK},
    {"click Cancel", [](DialogDriver& d) { d.Click(IDCANCEL); }, IDCANCEL},
    {"Escape",
     [](DialogDriver& d) {
         d.Focus(1004);
         d.Press(Qt::Key_Escape);
     },
     IDCANCEL},
    {"Enter on Cancel",
     [](DialogDriver& d) {
         d.Focus(IDCANCEL);
         d.Press(Qt::Key_Return);
     },
     IDCANCEL},
    {"close request", [](DialogDriver& d) { d.Window()->close(); }, IDCANCEL},
    {"Alt+F4", [](DialogDriver& d) { d.Press(Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
};

TEST(MainDialogEnding, EachWayEndsWithItsCode) {
    for (const auto& row : kEndings) {
        SCOPED_TRACE(row.name);
        // Every row ends its dialog, so each needs a new one.
        CMyQuandrelDlg dialog;
        DialogDriver driver(dialog);
        ASSERT_TRUE(driver.Begin());
        row.act(driver);
        EXPECT_TRUE(dialog.HasEnded());
        // Read between the end and Finish, while the controls can still be reached; the check
        // itself can wait until the dialog is finished.
        const QString base36Box = driver.Text(1002);
        EXPECT_EQ(driver.Finish(), row.endCode);
        EXPECT_TRUE(base36Box.isEmpty()) << "Enter must not convert";
    }
}

TEST(MainDialogEnding, DoModalReturnsTheEndCode) {
    CMyQuandrelDlg dialog;
    // DoModal does not return until the dialog ends, so the ending is queued beforehand. The timer
    // fires once the dialog's own event loop is running.
    QTimer::singleShot(0, [&] { dialog.EndDialog(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// With a conversion button focused, Enter presses that button and not OK. 1295 is 35 * 36 + 35, so
// its digits are ZZ, filled up with zeros to seven; the way back gives 1295 without leading zeros.
TEST_F(MainDialogTest, EnterOnAConversionButtonConvertsAndStaysOpen) {
    driver.Type(1000, "1295");
    driver.Focus(1001);
    driver.Press(Qt::Key_Return);
    EXPECT_EQ(driver.Text(1002), "00000ZZ");
    driver.Type(1004, "ZZ");
    driver.Focus(1003);
    driver.Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(driver.Text(1005), "1295");
    EXPECT_FALSE(dialog.HasEnded());
}

// Enter presses the default button as a click would: a disabled one does
// nothing, from a box or anywhere else, and the dialog stays open.
TEST_F(MainDialogTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
    dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
    driver.Type(1000, "12");
    driver.Press(Qt::Key_Return);
    driver.Focus(1005);
    driver.Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog.HasEnded());
    EXPECT_EQ(driver.Text(1000), "12");
    // The same key now ends the dialog, which shows that the earlier presses failed because of the
    // disabled button and not because the key went astray.
    dialog.GetDlgItem(IDOK)->EnableWindow(TRUE);
    driver.Press(Qt::Key_Return);
    EXPECT_TRUE(dialog.HasEnded());
}

TEST_F(MainDialogTest, ConvertsDecimalToBase36) {
    driver.Click(1001);
    EXPECT_EQ(driver.Text(1002), "0000000") << "an empty box reads as 0";
    EXPECT_TRUE(driver.Text(1005).isEmpty());
    // The largest unsigned 32-bit value, 2^32 - 1. Its ten digits just fit the limit of box 1000.
    driver.Type(1000, "4294967295");
    driver.Click(1001);
    EXPECT_EQ(driver.Text(1002), "1Z141Z3");
    driver.Click(1001);
    EXPECT_EQ(driver.Text(1002), "1Z141Z3") << "a second press gives the same";
    EXPECT_EQ(driver.Text(1000), "4294967295");
}

TEST_F(MainDialogTest, ConvertsBase36ToDecimalAndReplacesTheErrorText) {
    driver.Click(1003);
    EXPECT_EQ(driver.Text(1005), "0");
    driver.Type(1000, "7");
    driver.Click(1001);
    // A lower-case z is not taken as a digit, so this conversion gives the error text.
    driver.Type(1004, "z");
    driver.Click(1003);
    EXPECT_EQ(driver.Text(1005), kErrorText) << "shown in full in a digits-only box";
    EXPECT_EQ(driver.Text(1004), "z");
    // The result of the other conversion, 7 filled up to seven digits, survives the error.
    EXPECT_EQ(driver.Text(1002), "0000007");
    // Type adds to what the box holds, so the refused z has to go first.
    driver.Box(1004)->clear();
    // The largest number seven digits can hold, 36^7 - 1 = 78364164095. It is above the 32-bit
    // range, so this direction needs a wider type.
    driver.Type(1004, "ZZZZZZZ");
    driver.Click(1003);
    EXPECT_EQ(driver.Text(1005), "78364164095");
}

// Box 1004 is empty and reads as 0, so button 1003 replaces the 99 in box 1005. Box 1002 belongs
// to the other button and keeps its ABC.
TEST_F(MainDialogTest, ResultBoxesKeepWhatIsTypedUntilTheNextConversion) {
    driver.Type(1002, "ABC");
    driver.Type(1005, "99");
    driver.Click(1003);
    EXPECT_EQ(driver.Text(1002), "ABC");
    EXPECT_EQ(driver.Text(1005), "0");
}

TEST_F(MainDialogTest, TypingStopsAtTheLimit) {
    // Eleven digits for a limit of ten: the last one is dropped and the first ten stay.
    driver.Type(1000, "12345678901");
    EXPECT_EQ(driver.Text(1000), "1234567890");
    driver.Type(1004, "ABCDEFGH");
    EXPECT_EQ(driver.Text(1004), "ABCDEFG");
    // Replacing a selection makes room.
    driver.Box(1004)->selectAll();
    QTest::keyClicks(driver.Control(1004), "1");
    EXPECT_EQ(driver.Text(1004), "1");
}

TEST_F(MainDialogTest, NumberBoxesRefuseTypedNonDigitsButTakePastedText) {
    driver.Type(1000, "1a-2 ");
    // Sends the character as the text of a key press without a key code, as 中 has no key of its
    // own.
    QTest::sendKeyEvent(QTest::Click, driver.Control(1000), Qt::Key_unknown, QStringLiteral("中"),
                        Qt::NoModifier);
    EXPECT_EQ(driver.Text(1000), "12");
    driver.Type(1005, "x9");
    EXPECT_EQ(driver.Text(1005), "9");
    driver.Type(1004, "a-");
    EXPECT_EQ(driver.Text(1004), "a-") << "box 1004 takes any characters";

    // The digits-only rule holds for typing alone. Pasted text meets only the length limit, and
    // here five units stay below ten.
    QApplication::clipboard()->setText("-5x");
    driver.Focus(1000);
    driver.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(driver.Text(1000), "12-5x");
}

// Typed text, by key or by input method, is taken one character after
// another: the digits-only rule, then the room left under the limit.
struct TypedCase {
    const char* name;
    int box;
    const char16_t* before; // typed first, key by key
    const char16_t* typed;
    // The whole content of the box afterwards, `before` included, not just what was added.
    const char16_t* kept;
};

// Limits count UTF-16 units, and 𠀀 takes two. With 123456 in box 1004 one unit is left: the pair
// is dropped whole rather than cut in half, and an A after it still fits. Digits here are 0 to 9
// only, so full-width ones are refused.
const TypedCase kCommits[] = {
    // Box 1000: digits only, 10 units.
    {"short", 1000, u"", u"12", u"12"},
    {"exactly filling", 1000, u"12345", u"67890", u"1234567890"},
    {"too long", 1000, u"", u"123456789012", u"1234567890"},
    {"letters left out", 1000, u"", u"1a2", u"12"},
    {"Chinese refused", 1000, u"5", u"中", u"5"},
    {"full-width digit refused", 1000, u"", u"１２", u""},
    {"non-BMP refused", 1000, u"", u"7𠀀", u"7"},
    // Box 1004: any characters, 7 units.
    {"short phrase", 1004, u"", u"中华", u"中华"},
    {"phrase exactly filling", 1004, u"", u"中华人民共和国", u"中华人民共和国"},
    {"phrase too long", 1004, u"", u"中华人民共和国万岁", u"中华人民共和国"},
    {"phrase after text", 1004, u"ABCDE", u"中华人民", u"ABCDE中华"},
    {"non-BMP fits", 1004, u"12345", u"𠀀", u"12345𠀀"},
    {"non-BMP not split", 1004, u"123456", u"𠀀", u"123456"},
    {"refused pair does not stop the next", 1004, u"123456", u"𠀀A", u"123456A"},
    {"full box", 1004, u"ABCDEFG", u"中", u"ABCDEFG"},
    // Box 1005: digits only, no limit; box 1002: no rule.
    {"box 1005 digits", 1005, u"", u"x9中8", u"98"},
    {"box 1002 takes all", 1002, u"", u"中华人民共和国万岁", u"中华人民共和国万岁"},
};

class TypedTextTest : public ::testing::Test {
protected:
    // Runs one row on a new dialog. The way of typing comes in as a function, so the same table
    // checks both input methods and keys. A failed ASSERT leaves only this call, and the caller
    // goes on with the next row.
    void Run(const TypedCase& row, const std::function<void(QWidget*, const QString&)>& type) {
        SCOPED_TRACE(row.name);
        CMyQuandrelDlg dialog;
        DialogDriver driver(dialog);
        ASSERT_TRUE(driver.Begin());
        // Also gives the box the focus, even when `before` is empty.
        driver.Type(row.box, QString::fromUtf16(row.before));
        type(driver.Control(row.box), QString::fromUtf16(row.typed));
        EXPECT_EQ(driver.Text(row.box), QString::fromUtf16(row.kept));
        driver.Finish();
    }
};

TEST_F(TypedTextTest, InputMethodCommitsAreTakenCharacterByCharacter) {
    for (const auto& row : kCommits)
        Run(row, [](QWidget* box, const QString& text) {
            // The whole text arrives in one event, so the box itself has to split it up to keep
            // the part that is allowed.
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(box, &event);
        });
}

TEST_F(TypedTextTest, KeysBringingSeveralCharactersAreTakenCharacterByCharacter) {
    for (const auto& row : kCommits)
        Run(row, [](QWidget* box, const QString& text) {
            // A single key press that carries the whole text must give the same result as a
            // commit.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
        });
}

TEST_F(MainDialogTest, ACommitReplacesTheSelectionAndTheCompositionGoesOn) {
    driver.Type(1004, "ABCDEFG");
    driver.Box(1004)->selectAll();
    // One event that both commits text and carries on a composition. The pending "wan" is not part
    // of the box's text. The selection frees all seven units, so seven of the nine committed
    // characters go in.
    QInputMethodEvent event(QStringLiteral("wan"), {});
    event.setCommitString(QStringLiteral("中华人民共和国万岁"));
    QApplication::sendEvent(driver.Control(1004), &event);
    EXPECT_EQ(driver.Text(1004), QStringLiteral("中华人民共和国"));
    QInputMethodEvent replacing(QString(), {});
    // Replaces one unit starting one before the cursor, so 国 gives way to 家. The box is full, so
    // this works only if the replaced unit is counted as room before the limit is applied.
    replacing.setCommitString(QStringLiteral("家"), -1, 1);
    QApplication::sendEvent(driver.Control(1004), &replacing);
    EXPECT_EQ(driver.Text(1004), QStringLiteral("中华人民共和家"))
        << "the replaced unit makes room";
}

// A key inserts its text when QLineEdit would insert it, whatever the
// modifiers; the digits-only rule follows that text. Each row types 12, the
// key, then 3, in box 1000 (digits only) and in box 1004 (any character).
struct ModifierCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text; // as Qt's X11 platform plugin gives it
    const char16_t* box1000;
    const char16_t* box1004;
};

// With Super+A, QLineEdit would insert the a: box 1004 takes it and ends with 12a3, while box 1000
// refuses it and ends with 123. Ctrl+A inserts nothing but selects the 12, so the 3 that follows
// replaces it in both boxes.
const ModifierCase kModifierKeys[] = {
    {"Super+A", Qt::Key_A, Qt::MetaModifier, u"a", u"123", u"12a3"},
    {"Super+minus", Qt::Key_Minus, Qt::MetaModifier, u"-", u"123", u"12-3"},
    {"Ctrl+Alt+minus", Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, u"-", u"123", u"12-3"},
    {"Super+Shift+Z", Qt::Key_Z, Qt::MetaModifier | Qt::ShiftModifier, u"Z", u"123", u"12Z3"},
    {"Super+X", Qt::Key_X, Qt::MetaModifier, u"x", u"123", u"12x3"},
    {"Alt+A", Qt::Key_A, Qt::AltModifier, u"a", u"123", u"12a3"},
    {"Super+1", Qt::Key_1, Qt::MetaModifier, u"1", u"1213", u"1213"},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, u"5", u"1253", u"1253"},
    {"Ctrl+Shift+Y inserts nothing", Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier, u"Y",
     u"123", u"123"},
    {"Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier, u"\x01", u"3", u"3"},
};

TEST(ModifierKeys, DigitsOnlyFollowsWhatTheKeyInserts) {
    for (const auto& row : kModifierKeys) {
        for (const int box : {1000, 1004}) {
            SCOPED_TRACE(std::string(row.name) + " in box " + std::to_string(box));
            CMyQuandrelDlg dialog;
            DialogDriver driver(dialog);
            ASSERT_TRUE(driver.Begin());
            driver.Type(box, "12");
            QTest::sendKeyEvent(QTest::Click, driver.Control(box), row.key,
                                QString::fromUtf16(row.text), row.modifiers);
            // Shows what the key did to the cursor and the selection, which the text alone would
            // not tell.
            QTest::keyClicks(driver.Control(box), "3");
            EXPECT_EQ(driver.Text(box),
                      QString::fromUtf16(box == 1000 ? row.box1000 : row.box1004));
            driver.Finish();
        }
    }
}

// Ctrl and Ctrl+Shift keys insert nothing, whatever text Qt's X11 platform plugin
// gives them (X11, US layout: Ctrl+1 brings "1", Ctrl+Shift+1 "!", Ctrl+é "é",
// Ctrl+B the control character U+0002). Nor does a box refuse one, which
// would beep and keep the key: it leaves the key to the dialog.
struct CtrlKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};

const CtrlKeyCase kCtrlKeys[] = {
    {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, u"1"},
    {"Ctrl+Shift+1", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, u"!"},
    {"Ctrl+é", Qt::Key_Eacute, Qt::ControlModifier, u"é"},
    {"Ctrl+Shift+É", Qt::Key_Eacute, Qt::ControlModifier | Qt::ShiftModifier, u"É"},
    {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, u"\x02"},
};

// Each kind of box, with room left and full.
struct BoxHolding {
    const char* name;
    int box;
    const char* text;
};

const BoxHolding kBoxesHolding[] = {
    {"box 1000 (digits only) with room", 1000, "12"},
    {"box 1000 full", 1000, "1234567890"},
    {"box 1005 (digits only, no limit)", 1005, "12"},
    {"box 1004 (any character) with room", 1004, "AB"},
    {"box 1004 full", 1004, "ABCDEFG"},
    {"box 1002 (any character, no limit)", 1002, "AB"},
};

// Counts the presses of one key that reach a window: those its controls
// leave to it.
class KeyPressesReaching : public QObject {
public:
    // The filter sits on the window, not on its controls. Qt hands a key press that a control
    // ignores on to its parent, so a press arrives here only if the box did not keep it. Qt drops
    // the filter when this object is destroyed, so it may live for a single row.
    KeyPressesReaching(QWidget* window, Qt::Key key) : m_key(key) {
        window->installEventFilter(this);
    }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is checked before the cast, as only key events are QKeyEvents. Releases are not
        // counted, so one click of a key counts once.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key)
            ++m_count;
        // Lets the event go on to the window, which handles it as if nobody were counting.
        return false;
    }

private:
    Qt::Key m_key;
    int m_count = 0;
};

TEST_F(MainDialogTest, CtrlAndCtrlShiftKeysInsertNothingAndAreNotRefused) {
    for (const CtrlKeyCase& key : kCtrlKeys) {
        for (const BoxHolding& holding : kBoxesHolding) {
            SCOPED_TRACE(std::string(key.name) + " in " + holding.name);
            // One dialog serves all the rows, so what the last row left in the box must go before
            // the new text is typed.
            driver.Box(holding.box)->clear();
            driver.Type(holding.box, holding.text);
            // Made after the text is typed, so that only the key under test can be counted.
            KeyPressesReaching dialogKeys(driver.Window(), key.key);
            QTest::sendKeyEvent(QTest::Click, driver.Control(holding.box), key.key,
                                QString::fromUtf16(key.text), key.modifiers);
            EXPECT_EQ(driver.Text(holding.box), holding.text);
            EXPECT_EQ(dialogKeys.Count(), 1) << "the box kept the key, as it keeps a refused one";
        }
    }
}

TEST_F(MainDialogTest, PastingStopsAtTheLimitWithoutSplittingASurrogatePair) {
    QApplication::clipboard()->setText("99999999999999");
    driver.Focus(1000);
    driver.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(driver.Text(1000), "9999999999");

    // Type also moves the focus to box 1004, where the pastes below then go. Six of its seven
    // units are used.
    driver.Type(1004, "123456");
    QApplication::clipboard()->setText(QString::fromUtf16(u"\U0001F600"));
    driver.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(driver.Text(1004), "123456") << "one unit of room, two units to paste";
    QApplication::clipboard()->setText(QString::fromUtf16(u"A\U0001F600"));
    // Pasting at the front shows the A apart from the old text. It takes the last unit, and the
    // pair after it is left out whole.
    driver.Box(1004)->setCursorPosition(0);
    driver.Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(driver.Text(1004), "A123456");
}

TEST_F(MainDialogTest, PastingFromTheContextMenuStopsAtTheLimit) {
    QApplication::clipboard()->setText("ABCDEFGHIJ");
    driver.RequestMenu(1004);
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr);
    QAction* paste = MenuEntry(menu, QString::fromUtf16(pinned::kPasteEntryStart));
    ASSERT_NE(paste, nullptr) << "the menu is in Chinese";
    // Runs the entry directly and not through a click on the menu, so the menu is closed by hand
    // afterwards.
    paste->trigger();
    menu->close();
    EXPECT_EQ(driver.Text(1004), "ABCDEFG");
}

TEST_F(MainDialogTest, PasteTakesOnlyWhatFitsOfTheFirstLine) {
    struct Row {
        const char* name;
        QString clipboard;
        QString expected;
    };
    // The box holds 12 and has room for eight more units. A carriage return is skipped and the
    // text goes on after it, but a line feed ends what is taken, even when it comes first.
    const Row rows[] = {
        {"long text", QString(1 << 20, u'7'), "1277777777"},
        {"line break first", QStringLiteral("34\n56"), "1234"},
        {"carriage returns left out", QStringLiteral("3\r4\r\n5"), "1234"},
        {"a line break only", QStringLiteral("\n99"), "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sets the text without typing; QLineEdit then puts the cursor at the end, so the paste
        // follows the 12.
        driver.Box(1000)->setText("12");
        QApplication::clipboard()->setText(row.clipboard);
        driver.Focus(1000);
        driver.Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(driver.Text(1000), row.expected);
    }
}

TEST_F(MainDialogTest, TextsTheProgramSetsAreNotLimited) {
    // Fifteen digits go in through the kit's own call, past the ten that typing and pasting allow.
    dialog.GetDlgItem(1000)->SetWindowText(CString(u"123456789012345"));
    EXPECT_EQ(driver.Text(1000), "123456789012345");
}

TEST_F(MainDialogTest, ResizingMovesNoControl) {
    std::vector<QRect> before;
    // Direct children only, as their positions are relative to the window. Both lists are taken in
    // the same order, so they can be compared entry by entry.
    for (QWidget* child : driver.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.push_back(child->geometry());
    driver.Window()->resize(driver.Window()->size() * 2);
    // Lets the resize be handled before the next one, so that any layout reacting to it would have
    // run.
    QApplication::processEvents();
    driver.Window()->resize(driver.Window()->size() / 4);
    QApplication::processEvents();
    std::vector<QRect> after;
    for (QWidget* child : driver.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        after.push_back(child->geometry());
    EXPECT_EQ(before, after);
}

TEST_F(MainDialogTest, AWindowWithoutAMaximiseBoxIsNeverMaximised) {
    const QSize size = driver.Window()->size();
    // Asks for the state directly, since there is no button to click.
    driver.Window()->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_FALSE(driver.Window()->isMaximized());
    EXPECT_EQ(driver.Window()->size(), size);
}

// Compares positions with each other and not with fixed pixels, so the size of the dialog's font
// does not matter. In the lower row the button, 1003, stands between boxes 1004 and 1005, so the
// ids do not run in order there.
TEST_F(MainDialogTest, ControlsStandWhereTheTemplatePutsThem) {
    auto centre = [&](int id) { return driver.Control(id)->geometry().center(); };
    EXPECT_LT(centre(1000).x(), centre(1001).x());
    EXPECT_LT(centre(1001).x(), centre(1002).x());
    EXPECT_LT(centre(1004).x(), centre(1003).x());
    EXPECT_LT(centre(1003).x(), centre(1005).x());
    EXPECT_LT(centre(1000).y(), centre(1004).y());
    EXPECT_LT(centre(IDOK).x(), centre(IDCANCEL).x());
    EXPECT_GT(centre(IDOK).y(), centre(1004).y());
    EXPECT_TRUE(driver.Box(1000)->alignment() & Qt::AlignRight);
}

TEST_F(MainDialogTest, MinimisedWindowPaintsTheIconInTheMiddle) {
    driver.Window()->showMinimized();
    ASSERT_TRUE(dialog.IsIconic());
    // The window's own painting, without its controls.
    QImage picture(driver.Window()->size(), QImage::Format_ARGB32);
    // Starts from a colour that differs from the window's, so a background left unpainted is found
    // by the check at pixel (1, 1). Without that check, unpainted pixels would count as icon.
    picture.fill(Qt::transparent);
    driver.Window()->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor background = driver.Window()->palette().window().color();
    const int size = GetSystemMetrics(SM_CXICON);
    // The + 1 rounds an odd remainder up: in a picture 101 wide, a 32-pixel icon leaves 69, and
    // (69 + 1) / 2 puts it at 35.
    const QRect iconArea((picture.width() - size + 1) / 2, (picture.height() - size + 1) / 2, size,
                         size);
    int iconPixels = 0;
    for (int y = iconArea.top(); y <= iconArea.bottom(); ++y)
        for (int x = iconArea.left(); x <= iconArea.right(); ++x)
            iconPixels += picture.pixelColor(x, y) != background;
    // An icon need not fill its square, so more than half is enough: with 32 pixels a side, at
    // least 513 of 1024.
    EXPECT_GT(iconPixels, size * size / 2);
    EXPECT_EQ(picture.pixelColor(1, 1), background) << "the background is erased";
    driver.Window()->showNormal();
}

TEST_F(MainDialogTest, WindowIconAndDragIconAreIcon128) {
    EXPECT_FALSE(driver.Window()->windowIcon().isNull());
    // The message returns the icon as a number, which is cast back to a handle. The handles
    // themselves are compared, so this relies on a repeated load of icon 128 giving the same
    // handle.
    EXPECT_EQ(reinterpret_cast<HICON>(dialog.SendMessage(WM_QUERYDRAGICON)),
              platform::LoadIconResource(128));
}

} // namespace
