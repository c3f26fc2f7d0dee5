// What must hold at every scale factor the desktop may set. Texts show
// whole: every text of every dialog template fits the rectangle the kit lays
// it out in, a text the program sets in an edit box shows from its first
// character, and a message box leaves room for its whole caption. The window
// icon offers the window manager crisp images, one of each size.
// CTest runs this program once per scale factor (QT_SCALE_FACTOR), with the
// fonts the system gives the program.

#include "convert/base36.h"
#include "kit/CDialog.h"
#include "kit/CWinApp.h"
#include "kit/DialogTemplate.h"
#include "kit/MessageBox.h"
#include "kit/Platform.h"
#include "kit/ResourceTable.h"
#include "kit/qt/Handles.h"
#include "kit/qt/LoadedIcon.h"
#include "kit/qt/QtText.h"
#include "tests/gui/DialogDriver.h"
#include "tests/gui/MainDialogFixture.h"
#include "tests/gui/ModalWatcher.h"
#include "tests/support/PinnedTexts.h"
#include "ui/CMyQuandrelDlg.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// CTest runs this program at each scale through the environment; a run that
// silently lost the variable would check scale 1 three times.
TEST(AtEveryScale, TheProgramRunsAtTheScaleAskedFor) {
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    ASSERT_FALSE(asked.isEmpty()) << "run by CTest with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), asked.toDouble());
}

std::string Describe(const DialogTemplate& dialogTemplate, const DialogControl& control,
                     const QWidget* widget) {
    return QStringLiteral(
               "dialog %1, control \"%2\" at %3,%4 (%5x%6 dialog units), font %7, scale %8")
        .arg(dialogTemplate.id)
        .arg(QString::fromUtf16(control.text))
        .arg(control.x)
        .arg(control.y)
        .arg(control.width)
        .arg(control.height)
        .arg(QFontInfo(widget->font()).family())
        .arg(qApp->devicePixelRatio())
        .toStdString();
}

// The size a text takes laid out as a label lays it out: wrapped at `width`
// when the label wraps. Line heights are summed unrounded, and only the sum
// is rounded to whole pixels: a line that holds glyphs of the CJK fallback
// font is a fraction of a pixel taller than one of the sans-serif font alone
// (14.06 px against 14 at 9 pt), and that fraction holds no ink.
QSizeF LaidOutSize(const QString& text, const QFont& font, qreal width, bool wrap) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QSizeF size;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        size.setWidth(std::max(size.width(), line.naturalTextWidth()));
        size.setHeight(size.height() + line.ascent() + line.descent() + line.leading());
    }
    layout.endLayout();
    return size;
}

// A static control draws its text inside its contents rectangle; a text
// that wraps needs the height of all its lines.
void ExpectStaticTextFits(const QLabel* label, const QString& text) {
    const QRect area = label->contentsRect();
    const QSizeF needed = LaidOutSize(text, label->font(), area.width(), label->wordWrap());
    EXPECT_LE(std::lround(needed.width()), area.width()) << "too wide";
    EXPECT_LE(std::lround(needed.height()), area.height())
        << "needs " << needed.height() << " px in height, " << area.height() << " px there";
}

// A push button draws its text, on one line, inside its contents rectangle.
void ExpectButtonTextFits(const QPushButton* button, const QString& text) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, text);
    EXPECT_LE(needed.width(), area.width()) << "too wide";
    EXPECT_LE(needed.height(), area.height()) << "too high";
}

TEST(TextsShowWhole, EveryTemplateTextFitsItsRectangle) {
    const auto dialogs = AfxGetResourceSet().dialogs;
    ASSERT_FALSE(dialogs.empty());
    for (const DialogTemplate& dialogTemplate : dialogs) {
        CDialog dialog(static_cast<UINT>(dialogTemplate.id));
        DialogDriver driver(dialog);
        ASSERT_TRUE(driver.Begin()) << dialogTemplate.id;
        // The window's own widgets are its controls, in template order.
        const auto controls = driver.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(static_cast<size_t>(controls.size()), dialogTemplate.controls.size())
            << dialogTemplate.id;
        for (size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
            const DialogControl& control = dialogTemplate.controls[index];
            const QWidget* widget = controls[static_cast<qsizetype>(index)];
            const QString text = control.text ? QString::fromUtf16(control.text) : QString();
            if (text.isEmpty())
                continue;
            SCOPED_TRACE(Describe(dialogTemplate, control, widget));
            if (auto* label = qobject_cast<const QLabel*>(widget))
                ExpectStaticTextFits(label, text);
            else if (auto* button = qobject_cast<const QPushButton*>(widget))
                ExpectButtonTextFits(button, text);
            else
                ADD_FAILURE() << "a text on a kind of control this test does not measure";
        }
        driver.Finish();
    }
}

class EditBoxTextTest : public MainDialogFixture {
protected:
    // Where box `id` shows its caret once painted: the first character is in
    // view exactly when the caret at position 0 is near the box's left edge.
    QRect CaretAfterPainting(int id) {
        QLineEdit* box = driver.Box(id);
        box->grab();
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
};

TEST_F(EditBoxTextTest, TheErrorTextShowsFromItsFirstCharacter) {
    driver.Type(1004, "!");
    driver.Click(1003);
    QLineEdit* box = driver.Box(1005);
    ASSERT_EQ(box->text(), QString::fromUtf16(Base36ErrorText));
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width())
        << "the text is wider than the box, or there is nothing to scroll";
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_LT(CaretAfterPainting(1005).center().x(), box->width() / 4);
}

TEST_F(EditBoxTextTest, SettingATextMovesTheCaretToTheStartButTypingDoesNot) {
    driver.Type(1000, "4294967295");
    EXPECT_EQ(driver.Box(1000)->cursorPosition(), 10) << "typed text keeps the caret after it";
    driver.Click(1001);
    EXPECT_EQ(driver.Text(1002), "1Z141Z3");
    EXPECT_EQ(driver.Box(1002)->cursorPosition(), 0);
    EXPECT_EQ(driver.Box(1000)->cursorPosition(), 10) << "the box the program read is untouched";
    // A short text stays where the box's alignment puts it.
    EXPECT_EQ(driver.Box(1002)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Title bars the program meets on Debian, each as the width a message box
// needs for its whole caption to show there.
struct TitleBar {
    const char* name;
    int (*widthFor)(const QString& caption);
};

const TitleBar kTitleBars[] = {
    // A 3 px frame on either side; the caption centred as measured in the UI
    // font but drawn at 14 px; at the right three 18 px buttons 5 px apart,
    // 8 px from the edge, and 5 px more before the caption ends.
    {"Qt's own Wayland decoration",
     [](const QString& caption) {
         QFont drawn = QApplication::font();
         drawn.setPixelSize(14);
         const qreal measured = QFontMetricsF(QApplication::font()).horizontalAdvance(caption);
         const qreal drawnWidth = QFontMetricsF(drawn).horizontalAdvance(caption);
         const int frame = 2 * 3, right = 8 + 3 * 18 + 2 * 5 + 5;
         return int(std::ceil(2 * drawnWidth - measured + 2 * right)) - frame;
     }},
    // The caption in bold, beside the window icon and three buttons, each
    // about as wide as the bar is high, with a little room at each end
    // (openbox showed "Qu... rel" on a box 157 px wide).
    {"a window manager's title bar",
     [](const QString& caption) {
         QFont font = QApplication::font();
         font.setBold(true);
         const QFontMetrics metrics(font);
         return metrics.horizontalAdvance(caption) + 5 * (metrics.height() + 8);
     }},
};

struct CaptionCase {
    const char* name;
    const char16_t* appName;
};

const CaptionCase kCaptions[] = {
    {"the program's name", u"Quandrel"},
    {"a long name", u"Quandrel 十进制与三十六进制转换工具"},
};

TEST(TextsShowWhole, AMessageBoxIsAsWideAsItsCaptionNeeds) {
    for (const auto& row : kCaptions) {
        SCOPED_TRACE(row.name);
        CWinApp app(row.appName);
        const QString caption = ToQString(AfxGetAppName());
        int width = 0;
        WhenModalRuns([&width] {
            if (QMessageBox* box = VisibleMessageBox()) {
                width = box->width();
                box->accept();
            }
        });
        AfxMessageBox(CString(pinned::kHelpFailure), MB_OK | MB_ICONEXCLAMATION);
        // No wider than the screen, though.
        const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
        for (const TitleBar& bar : kTitleBars)
            EXPECT_GE(width, std::min(bar.widthFor(caption), screenWidth)) << bar.name;
    }
}

// The window system asks the window icon for each size it lists, in
// logical pixels, and receives that size times the application's pixel ratio
// (Qt's xcb plugin fills _NET_WM_ICON this way).
std::vector<int> PixelSizesTheWindowSystemGets(const QIcon& icon) {
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.width(), image.height());
        sizes.push_back(image.width());
    }
    return sizes;
}

TEST(WindowIcon, OffersEachSizeOnceAndTheSmallAndLargeIconAtTheScreensRatio) {
    CMyQuandrelDlg dialog;
    DialogDriver driver(dialog);
    ASSERT_TRUE(driver.Begin());
    const std::vector<int> sizes = PixelSizesTheWindowSystemGets(driver.Window()->windowIcon());
    driver.Finish();
    const std::set<int> distinct(sizes.begin(), sizes.end());
    EXPECT_EQ(distinct.size(), sizes.size()) << "a size sent twice";
    const qreal ratio = qApp->devicePixelRatio();
    for (int size : {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)})
        EXPECT_TRUE(distinct.count(int(std::lround(size * ratio))))
            << size << " px at ratio " << ratio;
    EXPECT_TRUE(distinct.count(16)) << "the title bar's size on an unscaled screen";
}

TEST(WindowIcon, ImagesTheIconFileHoldsAreSentAsTheyAre) {
    const LoadedIcon* icon = IconOf(platform::LoadIconResource(128));
    ASSERT_NE(icon, nullptr);
    const QIcon windowIcon = icon->WindowIcon(qApp->devicePixelRatio());
    int unscaled = 0;
    for (const QSize& size : windowIcon.availableSizes()) {
        // Pixmaps hold premultiplied pixels: compare in that form.
        QImage sent =
            windowIcon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        sent.setDevicePixelRatio(1.0);
        for (const IconFile::Entry& entry : icon->File().Entries()) {
            if (entry.size == sent.width() && entry.bitsPerPixel == 32) {
                const QImage image = icon->File().ImageFor(entry.size);
                EXPECT_TRUE(sent == image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                    << entry.size << " px";
                ++unscaled;
            }
        }
    }
    EXPECT_GE(unscaled, 2);
}

} // namespace
