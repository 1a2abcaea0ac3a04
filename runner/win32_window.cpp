/*
 * Wraps a top-level Win32 window whose messages reach a C++ object: OpenWindow registers a shared
 * window class on demand, creates the window at a DPI-scaled position and size, and passes this as
 * the creation parameter, which WindowProc stores at WM_NCCREATE so later messages reach
 * ProcessMessage. An attached child content window is kept filling the client area and holding
 * focus. A static count of live objects decides when Teardown may unregister the class.
 * AfterCreate and BeforeDestroy are hooks run after creation and before teardown, and here do
 * nothing. The title bar follows the user's light or dark app theme.
 */
#include "win32_window.h"

#include "engine_library.h"
#include "resources/resource.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"RUNNER_WIN32_WINDOW";

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr const wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Truncates toward zero: 801 at a scale of 1.25 gives 1001.
int Scale(unsigned int value, double scale) {
    return static_cast<int>(value * scale);
}

// Lets Windows scale the title bar and frame with the monitor's DPI. The
// function exists only on newer systems, so it is looked up.
void EnableFullDpiSupportIfAvailable(HWND window) {
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (user32 == nullptr) {
        return;
    }
    using EnableNonClientDpiScaling = BOOL(WINAPI *)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void *>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) {
        enable(window);
    }
    ::FreeLibrary(user32);
}

// DwmSetWindowAttribute from the system's own dwmapi.dll only: a copy planted
// beside the program is never loaded.
HRESULT SetDwmWindowAttribute(HWND window, DWORD attribute, const void *value, DWORD size) {
    using Function = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);
    // Looked up once per process; the module is never freed, which keeps the stored pointer
    // usable.
    static Function function = [] {
        HMODULE dwmapi = ::LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwmapi == nullptr ? nullptr
                                 : reinterpret_cast<Function>(reinterpret_cast<void *>(
                                       ::GetProcAddress(dwmapi, "DwmSetWindowAttribute")));
    }();
    // E_NOTIMPL when the function is missing; the caller here ignores the result.
    return function == nullptr ? E_NOTIMPL : function(window, attribute, value, size);
}

} // namespace

// Counts Win32Window objects, not open windows; the class is unregistered only when this reaches
// zero.
int Win32Window::live_windows_ = 0;
bool Win32Window::class_registered_ = false;

Win32Window::Win32Window() {
    ++live_windows_;
}

// Decremented before Teardown so the last object's teardown sees zero and unregisters the class.
Win32Window::~Win32Window() {
    --live_windows_;
    Teardown();
}

bool Win32Window::OpenWindow(const std::wstring &title, const Point &origin, const Size &size) {
    // Any earlier window of this object is destroyed first, so reopening replaces it.
    Teardown();

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (!class_registered_) {
        WNDCLASSW window_class{};
        window_class.style = CS_HREDRAW | CS_VREDRAW;
        window_class.lpfnWndProc = WindowProc;
        window_class.hInstance = instance;
        window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        window_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
        window_class.hbrBackground = nullptr;
        window_class.lpszMenuName = nullptr;
        window_class.lpszClassName = kWindowClassName;
        // A failed registration is retried by the next window; this one
        // then fails to be created.
        class_registered_ = ::RegisterClassW(&window_class) != 0;
    }

    const POINT target_point{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    // The scale comes from the monitor under the unscaled origin, with 96 DPI as 1.0: at 144 DPI
    // an origin of 10, 10 and a size of 1280 by 720 become 15, 15 and 1920 by 1080.
    const double scale = EngineLibrary::Instance().MonitorDpi(target_point) / 96.0;

    // this is passed as the creation parameter, which WindowProc picks up at WM_NCCREATE.
    HWND window =
        ::CreateWindowW(kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                        Scale(origin.x, scale), Scale(origin.y, scale), Scale(size.width, scale),
                        Scale(size.height, scale), nullptr, nullptr, instance, this);
    if (window == nullptr) {
        return false;
    }
    ApplySystemTheme(window);
    // OpenWindow reports the hook's result once the window exists.
    return AfterCreate();
}

void Win32Window::Teardown() {
    BeforeDestroy();
    if (window_handle_ != nullptr) {
        // Forgotten first: the destroy message that DestroyWindow sends
        // comes back here and must not destroy it a second time.
        HWND window = window_handle_;
        window_handle_ = nullptr;
        ::DestroyWindow(window);
    }
    if (live_windows_ == 0 && class_registered_) {
        // Fails while a window of the class still exists (a teardown from
        // inside that window's destroy message); the outer call retries.
        if (::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr))) {
            class_registered_ = false;
        }
    }
}

void Win32Window::SetQuitOnClose(bool quit_on_close) {
    quit_on_close_ = quit_on_close;
}

bool Win32Window::ShowNormal() {
    return ::ShowWindow(window_handle_, SW_SHOWNORMAL) != 0;
}

RECT Win32Window::ClientRectangle() const {
    RECT rectangle{};
    ::GetClientRect(window_handle_, &rectangle);
    return rectangle;
}

// Needs an open window: the content is reparented, sized to the whole client area and given focus,
// and WM_SIZE and WM_ACTIVATE keep it so afterwards.
void Win32Window::AttachContent(HWND content) {
    child_content_ = content;
    ::SetParent(content, window_handle_);
    const RECT frame = ClientRectangle();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 TRUE);
    ::SetFocus(child_content_);
}

bool Win32Window::AfterCreate() {
    return true;
}

void Win32Window::BeforeDestroy() {}

LRESULT CALLBACK Win32Window::WindowProc(HWND const window, UINT const message, WPARAM const wparam,
                                         LPARAM const lparam) noexcept {
    // Before WM_NCCREATE the user data is still zero, so earlier messages go straight to
    // DefWindowProcW; WM_NCCREATE itself also falls through to it, which window creation needs.
    if (message == WM_NCCREATE) {
        auto *create_struct = reinterpret_cast<CREATESTRUCTW *>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
        EnableFullDpiSupportIfAvailable(window);
        auto *that = static_cast<Win32Window *>(create_struct->lpCreateParams);
        that->window_handle_ = window;
    } else if (Win32Window *that = GetThisFromHandle(window)) {
        return that->ProcessMessage(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

Win32Window *Win32Window::GetThisFromHandle(HWND const window) noexcept {
    return reinterpret_cast<Win32Window *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Win32Window::ProcessMessage(HWND window, UINT const message, WPARAM const wparam,
                                    LPARAM const lparam) noexcept {
    switch (message) {
    case WM_DESTROY:
        // Cleared before Teardown so it does not call DestroyWindow on the window already being
        // destroyed; BeforeDestroy still runs.
        window_handle_ = nullptr;
        Teardown();
        if (quit_on_close_) {
            ::PostQuitMessage(0);
        }
        return 0;

    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (child_content_ != nullptr) {
            const RECT frame = ClientRectangle();
            ::MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left,
                         frame.bottom - frame.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        if (child_content_ != nullptr) {
            ::SetFocus(child_content_);
        }
        return 0;

    // The theme is read again whenever DWM reports a colorization change, so the title bar follows
    // a switch between light and dark.
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::ApplySystemTheme(HWND const window) {
    DWORD light_mode = 0;
    DWORD size = sizeof(light_mode);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue,
                                          RRF_RT_REG_DWORD, nullptr, &light_mode, &size);
    // A missing or unreadable value leaves the title bar as it is; a value of 0 means apps use the
    // dark theme.
    if (status != ERROR_SUCCESS) {
        return;
    }
    const BOOL dark_mode = light_mode == 0;
    SetDwmWindowAttribute(window, kImmersiveDarkModeAttribute, &dark_mode, sizeof(dark_mode));
}
