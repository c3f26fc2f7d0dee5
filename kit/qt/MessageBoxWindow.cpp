#include "kit/qt/MessageBoxWindow.h"

#include "kit/CaptionButtons.h"
#include "kit/WindowPlacement.h"
#include "kit/qt/CaptionHints.h"
#include "kit/qt/FrameGeometry.h"
#include "kit/qt/FullscreenRefusal.h"
#include "kit/qt/TaskbarHint.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The width a title bar needs to show the whole caption. Title bars draw it
// in the UI font or a larger one, often bold, and centre it, with the window
// icon or up to three buttons (minimise, maximise, close) on either side,
// each about as wide as the bar is high. Qt's own Wayland decoration draws
// 14 px where the UI font has 12, but centres the caption as the UI font
// measures it, so the caption reaches a third of its width further right.
int WidthForCaption(const QString& caption, const QFont& uiFont) {
    QFont font = uiFont;
    font.setPointSizeF(font.pointSizeF() * 4 / 3);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 6 * button;
}

// QMessageBox sizes itself to its layout when shown (allowing a little for
// the caption); a minimum width on its button row, which spans the box,
// makes it at least as wide as the caption needs, within the screen.
void LeaveRoomForCaption(QMessageBox& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!buttons || !box.layout())
        return;
    int width = WidthForCaption(box.windowTitle(), box.font());
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width());
    const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}

// A message box placed as the kit's dialogs are: centred, frame included,
// over what the kit's rule says (its owner's frame, or the work area without
// an owner or with a minimised one), and kept on the screen. Its own frame comes only once it is
// mapped; the owner's stands in for it. A box with an owner has no taskbar button of its own, and
// no box is ever made fullscreen.
class OwnedMessageBox : public QMessageBox {
public:
    // A dialog window, owned or not, with the caption's boxes of a message box.
    explicit OwnedMessageBox(QWidget* owner) : QMessageBox(owner) {
        setWindowFlags(CaptionHints::FlagsFor(CaptionButtonsOf(MESSAGE_BOX_STYLE), true));
    }

protected:
    void showEvent(QShowEvent* event) override {
        // QMessageBox takes its final size here, and QDialog places it in
        // its own way, which leaves it above the owner's centre.
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        Centre();
        CaptionHints::Announce(this, CaptionButtonsOf(MESSAGE_BOX_STYLE));
        FullscreenRefusal::Install(this);
        if (parentWidget())
            KeepOffTaskbarAndPager(this);
    }

private:
    void Centre() {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect workArea = WorkAreaOf(owner ? owner : this);
        std::optional<OwnerFrame> ownerFrame;
        if (owner)
            ownerFrame = OwnerFrame{ToRect(owner->frameGeometry()), owner->isMinimized()};
        const RECT over = CentringArea(ownerFrame, ToRect(workArea));
        if (over.right <= over.left || over.bottom <= over.top || !workArea.isValid())
            return;
        const QMargins margins = ExpectedFrameMargins(this);
        const QRect frame(QPoint(), size().grownBy(margins));
        const RECT placed = CentredFrame(ToRect(frame), over, ToRect(workArea));
        // The window exists by now and is placed by its client area, which
        // the frame then surrounds.
        setGeometry(
            QRect(QPoint(placed.left + margins.left(), placed.top + margins.top()), size()));
    }
};

} // namespace

int RunMessageBox(const QString& text, const QString& caption, UINT type) {
    OwnedMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                : (type & 0xF0) == MB_ICONERROR     ? QMessageBox::Critical
                                                    : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    LeaveRoomForCaption(box);
    box.exec();
    return IDOK;
}
