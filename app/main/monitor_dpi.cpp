/*
 * Finds the DPI of the monitor nearest a device-pixel point. With a QGuiApplication it measures
 * the distance from the point to each Qt screen's device-pixel rectangle and scales the nearest
 * screen's logical DPI by its pixel ratio. Without one it asks Windows directly, or answers
 * defaultDpi elsewhere.
 */
#include "main/monitor_dpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace monitordpi {

namespace {

#ifdef Q_OS_WIN
// Before the engine exists there are no QScreens; ask the system the way a
// per-monitor aware program can on every version the runner supports.
unsigned int systemDpi(QPoint point) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    HMONITOR monitor = ::MonitorFromPoint(POINT{point.x(), point.y()}, MONITOR_DEFAULTTONEAREST);
    // shcore.dll is loaded at run time from the system directory; if it or GetDpiForMonitor is
    // absent, or the call fails, the system-wide DPI from the screen device context is used
    // instead.
    if (HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        const auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void *>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        const bool found = getDpi != nullptr && getDpi(monitor, 0 /* effective */, &x, &y) == S_OK;
        ::FreeLibrary(shcore);
        if (found && x > 0)
            return x;
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? unsigned(dpi) : defaultDpi;
}
#endif

// A screen's rectangle in device pixels: Qt keeps each screen's origin and
// scales its extent.
QRect deviceGeometry(const QScreen *screen) {
    const QRect logical = screen->geometry();
    return QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio());
}

} // namespace

unsigned int at(QPoint devicePoint) {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
#ifdef Q_OS_WIN
        return systemDpi(devicePoint);
#else
        return defaultDpi;
#endif
    }
    const QScreen *nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = deviceGeometry(screen);
        // Zero when the point lies within the rectangle's columns, else the gap to the nearer
        // edge: for a screen spanning x 0 to 2879, x 3000 gives 121.
        const double dx =
            std::max({area.left() - devicePoint.x(), 0, devicePoint.x() - area.right()});
        const double dy =
            std::max({area.top() - devicePoint.y(), 0, devicePoint.y() - area.bottom()});
        const double distance = std::hypot(dx, dy);
        // Strictly less, so of screens at equal distance the first listed wins.
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return defaultDpi;
    // For example 96 logical DPI at a ratio of 1.5 gives 144.
    const double dpi = nearest->logicalDotsPerInch() * nearest->devicePixelRatio();
    return dpi >= 1 ? unsigned(std::lround(dpi)) : defaultDpi;
}

} // namespace monitordpi
