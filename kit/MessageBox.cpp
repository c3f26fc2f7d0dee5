#include "kit/MessageBox.h"

#include "kit/CWinApp.h"
#include "kit/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

// The width a title bar needs to show the whole caption. Window managers
// draw it in the UI font, often bold, between the window icon and up to
// three buttons (minimise, maximise, close), each about as wide as the bar
// is high, and many centre it: room for the caption and for three buttons
// on each side of it.
int WidthForCaption(const QString& caption, const QFont& uiFont) {
    QFont font = uiFont;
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

int AfxMessageBox(const CString& text, UINT type) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQString(AfxGetAppName()));
    box.setText(ToQString(text));
    box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                 : (type & 0xF0) == MB_ICONERROR    ? QMessageBox::Critical
                                                    : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    LeaveRoomForCaption(box);
    box.exec();
    return IDOK;
}
