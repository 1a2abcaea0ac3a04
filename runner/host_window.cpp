/*
 * Hosts the engine's view inside a Win32 top-level window. Once the base window exists,
 * AfterCreate builds a ViewController sized to the client area, registers the native plug-ins,
 * attaches the view and waits for the first frame before showing the window. If the engine or view
 * is missing, creation fails. Each message goes first to the controller and only then to the base
 * window, and the controller is released before the base window's own teardown.
 */
#include "host_window.h"

#include "plugins/native_plugin.h"

HostWindow::HostWindow(const EngineProject &project)
    : project_(project) {}

HostWindow::~HostWindow() {
    view_controller_.reset();
}

bool HostWindow::AfterCreate() {
    if (!Win32Window::AfterCreate()) {
        return false;
    }

    const RECT frame = ClientRectangle();
    view_controller_ = std::make_unique<ViewController>(
        frame.right - frame.left, frame.bottom - frame.top, GetHandle(), project_);
    if (!view_controller_->engine() || !view_controller_->view()) {
        return false;
    }
    // Plug-ins are registered before the view is placed in this window, so a plug-in cannot find
    // the window at registration time.
    RegisterNativePlugins(*view_controller_->engine());
    AttachContent(view_controller_->view()->GetNativeWindow());

    // Shown only once the application has drawn, so that the user never
    // sees an empty window.
    view_controller_->engine()->SetNextFrameCallback([this] { ShowNormal(); });

    // A first frame must come even if nothing is scheduled yet.
    view_controller_->view()->ForceRedraw();
    return true;
}

void HostWindow::BeforeDestroy() {
    view_controller_.reset();
    Win32Window::BeforeDestroy();
}

LRESULT HostWindow::ProcessMessage(HWND window, UINT const message, WPARAM const wparam,
                                   LPARAM const lparam) noexcept {
    if (view_controller_) {
        if (const auto result =
                view_controller_->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            return *result;
        }
        // A font change is not consumed here: after the engine reloads its fonts, the message
        // still reaches the base window.
        if (message == WM_FONTCHANGE && view_controller_->engine()) {
            view_controller_->engine()->ReloadSystemFonts();
        }
    }
    return Win32Window::ProcessMessage(window, message, wparam, lparam);
}
