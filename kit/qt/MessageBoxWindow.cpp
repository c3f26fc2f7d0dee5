#include "kit/Platform.h"
#include "kit/qt/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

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

} // namespace

int platform::ShowMessageBox(const CString& text, const CString& caption, UINT type) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                 : (type & 0xF0) == MB_ICONERROR    ? QMessageBox::Critical
                                                    : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    LeaveRoomForCaption(box);
    box.exec();
    return IDOK;
}
