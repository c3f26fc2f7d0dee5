#pragma once

#include <memory>

class LoadedIcon;
class QPainter;
class QWidget;

// Painting on a window, what a device-context handle (HDC) points to:
// begins painting when constructed and ends it when destroyed.
class DeviceContext {
public:
    explicit DeviceContext(QWidget* window);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Draws the icon at the standard large size with its top left at (x, y).
    bool DrawIcon(int x, int y, const LoadedIcon& icon);
    // Fills the whole window with its background colour.
    void FillBackground();

private:
    QWidget* m_window;
    std::unique_ptr<QPainter> m_painter;
};
