#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>

#include <cstdint>
#include <vector>

class QWidget;

// Keeps a top-level window of the kit out of the fullscreen state, which no
// window of the platform the kit stands in for has, and out of the
// maximised state unless it has a maximise box, whoever asks (a window
// manager's key or menu, a pager). Nothing the window does beforehand stops
// every window manager: a fixed-size window's size hints (minimum = maximum)
// and its Motif hints (no maximise function) are already set by Qt, yet
// icewm, fluxbox and KWin, for instance, resize it to the screen all the
// same. So the state is undone as soon as the window hears of it, and on
// X11 as little as can be is shown meanwhile:
// - the undo goes to the window manager straight from the X event that
//   announces the state, before Qt handles it (KWin then puts a maximised
//   window back before it paints the new size);
// - while the window manager has the window in a refused state or at the
//   screen's size, Qt is told neither of that size nor of the exposures,
//   and paints nothing; once the window is back at its own size it paints
//   again.
// What no client can stop: as the window manager moves its frame to the
// screen's corner, the X server carries the window's last picture along,
// and a window manager that shows the frame before it reads the undo shows
// that picture there for a frame or two (README, "Fullscreen and maximise").
class FullscreenRefusal : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches `window` from now on (once; later calls do nothing). Call it
    // once its native window exists, before it is shown.
    static void Install(QWidget* window);
    ~FullscreenRefusal() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FullscreenRefusal(QWidget* window);
    bool Refuses(QSize size) const;
    void Hold();
    void Release();
    void Reconsider(QSize size);
    std::vector<uint32_t> RefusedStates() const;
    void StateAnnounced();

    QWidget* m_window;
    bool m_held = false;
    // X11 only: the window, and whether the window manager has it in a
    // refused state.
    uint32_t m_id = 0;
    bool m_refusedState = false;
};
