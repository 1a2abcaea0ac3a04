// Lets the application arrange the program's window: its size, its states
// (full screen, maximised, minimised), whether the user may resize it, and
// showing and focusing it.
#include <windows.h>

#include <cmath>
#include <string>

#include "engine_library.h"
#include "plugins/native_plugin.h"

namespace {

// The bits setResizable adds or removes together: the sizing border and the maximise box.
constexpr LONG kResizableStyle = WS_THICKFRAME | WS_MAXIMIZEBOX;
// The title bar and sizing border are dropped while full screen; leaving full screen restores the
// whole saved style.
constexpr LONG kFullScreenRemovedStyle = WS_CAPTION | WS_THICKFRAME;

const char *Bool(bool value) {
    return value ? "true" : "false";
}

// The full-screen flag and the saved style and frame live in this plug-in object, so isFullScreen
// reports only what setFullScreen last set, not the window's actual shape.
class WindowManagerPlugin : public NativePlugin {
public:
    explicit WindowManagerPlugin(FenwaPluginRegistrar *registrar)
        : registrar_(registrar) {}

    void HandleMethodCall(const std::string &method, const JsonValue &arguments,
                          MethodReply &reply) override {
        // Every method, unknown ones included, gets the no-window error while the view has no
        // top-level window.
        HWND window = Window();
        if (window == nullptr) {
            reply.Error("no-window", "the view is not in a window");
            return;
        }
        if (method == "ensureInitialized" || method == "waitUntilReadyToShow") {
            // The window exists before the application can call.
            reply.Success();
        } else if (method == "isFullScreen") {
            reply.Success(Bool(full_screen_));
        } else if (method == "setFullScreen") {
            const bool *on = arguments["isFullScreen"].AsBool();
            if (on == nullptr) {
                reply.Error("bad-arguments", "a boolean \"isFullScreen\" is required");
                return;
            }
            SetFullScreen(window, *on);
            reply.Success();
        } else if (method == "isMaximized") {
            // The BOOL result is reduced to bool before it is written as true or false.
            reply.Success(Bool(::IsZoomed(window)));
        } else if (method == "unmaximize") {
            if (::IsZoomed(window)) {
                ::ShowWindow(window, SW_RESTORE);
            }
            reply.Success();
        } else if (method == "isMinimized") {
            reply.Success(Bool(::IsIconic(window)));
        } else if (method == "restore") {
            ::ShowWindow(window, SW_RESTORE);
            reply.Success();
        } else if (method == "setSize") {
            SetSize(window, arguments, reply);
        } else if (method == "show") {
            ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(window);
            reply.Success();
        } else if (method == "focus") {
            ::SetForegroundWindow(window);
            ::SetFocus(View());
            reply.Success();
        } else if (method == "isResizable") {
            // Only the sizing border is checked; the maximise box is not consulted.
            reply.Success(Bool((::GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) != 0));
        } else if (method == "setResizable") {
            const bool *resizable = arguments["isResizable"].AsBool();
            if (resizable == nullptr) {
                reply.Error("bad-arguments", "a boolean \"isResizable\" is required");
                return;
            }
            // The style change alone does not redraw the frame. SWP_FRAMECHANGED makes Windows
            // apply it, while the other flags keep the position, size, z-order and activation as
            // they are.
            const LONG style = ::GetWindowLongW(window, GWL_STYLE);
            ::SetWindowLongW(window, GWL_STYLE,
                             *resizable ? style | kResizableStyle : style & ~kResizableStyle);
            ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_FRAMECHANGED);
            reply.Success();
        } else {
            reply.NotImplemented();
        }
    }

private:
    // The view's native window handle, reached through the registrar; null while the registrar has
    // no view.
    HWND View() const {
        const auto &api = EngineLibrary::Instance().functions();
        FenwaView *view = api.fenwa_plugin_registrar_get_view(registrar_);
        return view ? reinterpret_cast<HWND>(api.fenwa_view_get_native_window(view)) : nullptr;
    }

    // Looked up at each call: the view is put into its window only after the
    // plug-ins are registered.
    HWND Window() const {
        HWND view = View();
        return view ? ::GetAncestor(view, GA_ROOT) : nullptr;
    }

    // Logical size × device pixel ratio, as the outer size of the window.
    static void SetSize(HWND window, const JsonValue &arguments, MethodReply &reply) {
        // A width of 800 with devicePixelRatio 1.5 gives 1200 pixels, and a missing ratio counts
        // as 1.0. The !(x > 0) tests also refuse NaN, and a product above 100000 is refused.
        const double *width = arguments["width"].AsNumber();
        const double *height = arguments["height"].AsNumber();
        const double *ratio_value = arguments["devicePixelRatio"].AsNumber();
        const double ratio = ratio_value ? *ratio_value : 1.0;
        if (width == nullptr || height == nullptr || !(*width > 0) || !(*height > 0) ||
            !(ratio > 0) || *width * ratio > 100000 || *height * ratio > 100000) {
            reply.Error("bad-arguments", "\"width\" and \"height\" must be positive numbers");
            return;
        }
        ::SetWindowPos(window, nullptr, 0, 0, static_cast<int>(std::lround(*width * ratio)),
                       static_cast<int>(std::lround(*height * ratio)),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        reply.Success();
    }

    // Asking for the current state does nothing, so a second "on" cannot overwrite the saved style
    // and frame with the full-screen ones. Going on saves the style and outer rectangle and then
    // covers the whole nearest monitor; going off puts both back.
    void SetFullScreen(HWND window, bool on) {
        if (on == full_screen_) {
            return;
        }
        if (on) {
            saved_style_ = ::GetWindowLongW(window, GWL_STYLE);
            ::GetWindowRect(window, &saved_frame_);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(monitor);
            ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
            ::SetWindowLongW(window, GWL_STYLE, saved_style_ & ~kFullScreenRemovedStyle);
            const RECT &r = monitor.rcMonitor;
            ::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        } else {
            ::SetWindowLongW(window, GWL_STYLE, saved_style_);
            const RECT &r = saved_frame_;
            ::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        full_screen_ = on;
    }

    // Kept so that the view, and through it the window, can be found at each call.
    FenwaPluginRegistrar *registrar_;
    bool full_screen_ = false;
    // saved_style_ and saved_frame_ hold meaningful values only while full_screen_ is true.
    LONG saved_style_ = 0;
    RECT saved_frame_{};
};

} // namespace

// The registrar is passed in as well as used for registration, because the plug-in needs it later
// to find its view.
void WindowManagerPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar) {
    RegisterPlugin(registrar, "fenwa/window_manager",
                   std::make_unique<WindowManagerPlugin>(registrar));
}
