#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a top-level window of the kit out of the fullscreen state, which no
// window of the platform the kit stands in for has, whoever asks (a window
// manager's key or menu, a pager). Nothing the window does beforehand stops
// every window manager: a fixed-size window's size hints (minimum = maximum)
// and its Motif hints (no maximise function) are already set by Qt, yet
// icewm and fluxbox, for instance, resize it to the screen all the same.
// So the state is undone as soon as the window hears of it, and on X11
// nothing is painted meanwhile: while the window manager has the window
// fullscreen or at the screen's size, Qt is told neither of that size nor of
// the exposures, and paints nothing; once the window is back at its own
// size it paints again.
class FullscreenRefusal : public QObject {
    Q_OBJECT

public:
    // Watches `window` from now on (once; later calls do nothing). Call it
    // once its native window exists, before it is shown.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FullscreenRefusal(QWidget* window);
    bool Refuses(QSize size) const;
    void Hold();
    void Release();
    void Reconsider(QSize size);

    QWidget* m_window;
    bool m_held = false;
};
