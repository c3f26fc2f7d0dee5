#include "kit/qt/DialogWindow.h"

#include "kit/qt/CIcon.h"
#include "kit/qt/DialogAccessible.h"
#include "kit/qt/DialogFont.h"
#include "kit/DialogTemplate.h"
#include "kit/Platform.h"
#include "kit/WindowProcedure.h"
#include "kit/qt/EditControl.h"
#include "kit/qt/Handles.h"
#include "kit/qt/MenuPopup.h"
#include "kit/qt/SystemMenu.h"
#include "kit/qt/TaskbarHint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

QWidget* CreateControl(const DialogControl& control, QWidget* parent) {
    const QString text = control.text ? QString::fromUtf16(control.text) : QString();
    switch (control.kind) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault((control.style & 0xF) == BS_DEFPUSHBUTTON);
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new EditControl(control.style & ES_NUMBER, parent);
        edit->setFrame(control.style & WS_BORDER);
        edit->setReadOnly(control.style & ES_READONLY);
        edit->setAlignment((control.extendedStyle & WS_EX_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((control.style & SS_TYPEMASK) == SS_ICON) {
            if (const CIcon* icon =
                    IconOf(platform::LoadIconResource(static_cast<UINT>(control.iconId)))) {
                const int size = platform::SystemMetric(SM_CXICON);
                label->setPixmap(icon->Pixmap(size, parent->devicePixelRatioF()));
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(((control.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft) |
                                Qt::AlignTop);
        }
        return label;
    }
    }
    return nullptr;
}

Qt::WindowFlags FlagsFor(DWORD style, bool owned) {
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// A window without a resizing frame keeps its size. So does one without a
// maximise box where Qt draws the title bar itself (on Wayland): that title
// bar offers a maximise button whatever the window's flags.
bool KeepsItsSize(DWORD style) {
    if (!(style & WS_THICKFRAME))
        return true;
    return !(style & WS_MAXIMIZEBOX) &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

DialogWindow* DialogWindow::FromTemplate(const DialogTemplate& dialogTemplate,
                                         WindowProcedure* procedure, QWidget* owner) {
    auto* window = new DialogWindow(procedure, owner, dialogTemplate.style);
    window->setWindowFlags(FlagsFor(dialogTemplate.style, owner != nullptr));
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowTitle(QString::fromUtf16(dialogTemplate.caption));
    const DialogFont font(dialogTemplate);
    window->setFont(font.Font());
    const QSize clientSize = font.ToPixelSize(dialogTemplate.width, dialogTemplate.height);
    window->resize(clientSize);
    if (KeepsItsSize(dialogTemplate.style))
        window->setFixedSize(clientSize);

    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, window);
        widget->setGeometry(QRect(font.ToPixelPoint(control.x, control.y),
                                  font.ToPixelSize(control.width, control.height)));
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf16(control.accessibleName));
        widget->setEnabled(!(control.style & WS_DISABLED));
        widget->setVisible(control.style & WS_VISIBLE);
        window->AddControl({widget, control.id, bool(control.style & WS_TABSTOP),
                            control.kind == ControlClass::Button &&
                                (control.style & 0xF) == BS_DEFPUSHBUTTON});
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const auto id = static_cast<WORD>(control.id);
            QObject::connect(button, &QPushButton::clicked, window,
                             [window, id] { window->SendCommand(id); });
        }
    }
    return window;
}

namespace {

// What a window manager adds around the window, as far as it is known yet.
QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

// The frame comes from the window manager once the window shows. Until then
// the owner's frame, which it already has, stands in for this window's own;
// a window without an owner is centred again when its frame is known.
void DialogWindow::CentreOver(QWidget* owner) {
    m_centredOver = owner;
    const QMargins frame = owner ? FrameMargins(owner) : QMargins();
    m_awaitingFrame = frame.isNull();
    Place(owner, frame);
}

// Centred over the owner, or on the screen without one, frame included, and
// kept inside the screen's available area: where the window cannot fit
// whole, its top-left corner stays on the screen, so that the caption and
// the first controls can be reached.
void DialogWindow::Place(QWidget* owner, QMargins frame) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = owner ? owner->frameGeometry() : available;
    if (!area.isValid())
        return;
    const QSize outer = size().grownBy(frame);
    QPoint topLeft = area.center() - QRect(QPoint(), outer).center();
    if (available.isValid()) {
        topLeft.setX(std::max(std::min(topLeft.x(), available.right() + 1 - outer.width()),
                              available.left()));
        topLeft.setY(std::max(std::min(topLeft.y(), available.bottom() + 1 - outer.height()),
                              available.top()));
    }
    // A window's position is its frame's.
    move(topLeft);
    m_placedAt = topLeft;
}

// Once a window manager has framed the window, it is centred again with its
// real frame, unless somebody has moved it in the meantime.
void DialogWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!m_awaitingFrame || !isVisible())
        return;
    const QMargins frame = FrameMargins(this);
    if (frame.isNull())
        return;
    m_awaitingFrame = false;
    if (pos() == m_placedAt)
        Place(m_centredOver, frame);
}

// A window with an owner has no taskbar button or pager entry of its own.
// The hint goes on before the window is mapped; a spontaneous show is the
// window manager's, of a window already mapped.
void DialogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (parentWidget() && !event->spontaneous())
        KeepOffTaskbarAndPager(this);
}

DialogWindow::DialogWindow(WindowProcedure* procedure, QWidget* owner, DWORD style)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window), m_procedure(procedure),
      m_menu(style & WS_SYSMENU ? std::make_unique<SystemMenu>(style) : nullptr) {
    DialogAccessible::Install(staticMetaObject.className());
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget*, QWidget* now) { ShowFocusedButtonAsDefault(now); });
}

// QWidget's destructor still moves the focus and deletes the controls; by
// then this part of the object is gone, so nothing may call back into it.
DialogWindow::~DialogWindow() {
    disconnect(m_focusConnection);
    for (const Control& control : m_controls)
        control.widget->removeEventFilter(this);
}

void DialogWindow::AddControl(const Control& control) {
    m_controls.push_back(control);
    control.widget->installEventFilter(this);
    if (!control.tabStop)
        control.widget->setFocusPolicy(Qt::NoFocus);
}

QWidget* DialogWindow::FindControl(int id) const {
    for (const Control& control : m_controls)
        if (control.id == id && id != -1)
            return control.widget;
    return nullptr;
}

int DialogWindow::ControlId(const QWidget* widget) const {
    for (const Control& control : m_controls)
        if (control.widget == widget)
            return control.id;
    return 0;
}

void DialogWindow::FocusFirstTabStop() {
    for (const Control& control : m_controls) {
        if (control.tabStop && control.widget->isEnabled()) {
            FocusTabStop(control.widget, Qt::TabFocusReason);
            return;
        }
    }
}

// As the platform's dialog manager does, an edit box that the dialog gives
// the focus to has its whole text selected. The selection comes after the
// focus has moved (EditControl leaves it to us), so that a screen reader
// hears of the new focus first and announces the box.
void DialogWindow::FocusTabStop(QWidget* control, Qt::FocusReason reason) {
    control->setFocus(reason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

namespace {

bool IsInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

bool DialogWindow::event(QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    return QWidget::event(event);
}

// A window without a maximise box is never maximised, whoever asks: Qt's
// own title bar on Wayland offers the button whatever the window's flags.
// No dialog is ever made fullscreen (a window manager's key or menu, a
// pager's request): the platform has no such state for a window. Either
// request is undone at once, and the window manager puts the window back.
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    Qt::WindowStates refused = Qt::WindowFullScreen;
    if (!(windowFlags() & Qt::WindowMaximizeButtonHint))
        refused |= Qt::WindowMaximized;
    if (windowState() & refused)
        setWindowState(windowState() & ~refused);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_inputBlocked && IsInput(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F10 is the keyboard's context-menu request: the control's own
        // menu where it has one, the system menu otherwise.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            auto* control = static_cast<QWidget*>(watched);
            if (HasOwnContextMenu(control)) {
                QContextMenuEvent request(QContextMenuEvent::Keyboard, control->rect().center(),
                                          control->mapToGlobal(control->rect().center()));
                QApplication::sendEvent(control, &request);
            } else {
                ShowSystemMenu();
            }
            return true;
        }
        if (HandleDialogKey(key))
            return true;
    }
    if (event->type() == QEvent::ContextMenu && !HasOwnContextMenu(watched)) {
        ShowSystemMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool DialogWindow::HasOwnContextMenu(const QObject* control) const {
    return qobject_cast<const QLineEdit*>(control) != nullptr;
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowSystemMenu(event->globalPos());
}

void DialogWindow::ShowSystemMenu() { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); }

void DialogWindow::ShowSystemMenu(QPoint globalPosition) {
    if (m_menu)
        PopUpSystemMenu(*m_menu, this, globalPosition, [this](UINT command) {
            Deliver(WM_SYSCOMMAND, command, 0);
        });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleDialogKey(event))
        QWidget::keyPressEvent(event);
}

// Tab, Enter and Escape belong to the dialog, whichever control has the focus.
bool DialogWindow::HandleDialogKey(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        MoveFocus(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        PressDefaultButton();
        return true;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            return false;
        SendCommand(IDCANCEL);
        return true;
    case Qt::Key_Space:
        // Alt+Space reaches the program only where no window manager keeps it.
        if (modifiers != Qt::AltModifier)
            return false;
        ShowSystemMenu();
        return true;
    case Qt::Key_F4:
        // Where no window manager takes Alt+F4 for itself, it still closes.
        if (modifiers != Qt::AltModifier)
            return false;
        Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case Qt::Key_F1:
        if (modifiers != Qt::NoModifier)
            return false;
        Deliver(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        return true;
    default:
        return false;
    }
}

void DialogWindow::MoveFocus(bool forward) {
    std::vector<QWidget*> stops;
    for (const Control& control : m_controls)
        if (control.tabStop && control.widget->isEnabled() && control.widget->isVisibleTo(this))
            stops.push_back(control.widget);
    if (stops.empty())
        return;
    const auto current = std::find(stops.begin(), stops.end(), focusWidget());
    size_t next = 0;
    if (current == stops.end())
        next = forward ? 0 : stops.size() - 1;
    else if (forward)
        next = static_cast<size_t>(current - stops.begin() + 1) % stops.size();
    else
        next = static_cast<size_t>(current - stops.begin() + stops.size() - 1) % stops.size();
    FocusTabStop(stops[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// A focused push button takes over as the default button; otherwise the
// template's default push button answers Enter, or nullptr without one.
QPushButton* DialogWindow::ButtonForEnter() const {
    QPushButton* fallback = nullptr;
    for (const Control& control : m_controls) {
        auto* button = qobject_cast<QPushButton*>(control.widget);
        if (!button)
            continue;
        if (button == focusWidget())
            return button;
        if (control.defaultButton)
            fallback = button;
    }
    return fallback;
}

// Enter presses the button the way a click does, so the command comes by
// the same path and a disabled button does nothing. A dialog without a
// default button gets IDOK.
void DialogWindow::PressDefaultButton() {
    if (QPushButton* button = ButtonForEnter())
        button->click();
    else
        SendCommand(IDOK);
}

void DialogWindow::ShowFocusedButtonAsDefault(QWidget* focused) {
    if (!focused || focused->window() != this)
        return;
    const bool onButton = qobject_cast<QPushButton*>(focused) != nullptr;
    for (const Control& control : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(control.widget))
            button->setDefault(onButton ? button == focused : control.defaultButton);
}

void DialogWindow::SendCommand(int id) {
    Deliver(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

LRESULT DialogWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_procedure->Deliver(message, wParam, lParam);
}

// The window manager's close request (close box, Alt+F4) is a system command.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent*) {
    Deliver(WM_PAINT, 0, 0);
}
