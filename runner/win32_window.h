// One top-level window of the program, with the DPI and theme handling that
// every window shares. Subclasses put content into it.
#pragma once

#include <windows.h>

#include <string>

class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden, at `origin` with `size` in logical pixels
    // scaled to the DPI of the monitor nearest to `origin`.
    bool OpenWindow(const std::wstring &title, const Point &origin, const Size &size);

    // Destroys the window; the last object standing unregisters the class.
    void Teardown();

    void SetQuitOnClose(bool quit_on_close);

    // Shows the window in its normal state; true when it was visible before.
    bool ShowNormal();

    RECT ClientRectangle() const;

    // Makes `content` the child that fills the client area.
    void AttachContent(HWND content);

    HWND GetHandle() const { return window_handle_; }

protected:
    virtual LRESULT ProcessMessage(HWND window, UINT const message, WPARAM const wparam,
                                   LPARAM const lparam) noexcept;
    virtual bool AfterCreate();
    virtual void BeforeDestroy();

private:
    static LRESULT CALLBACK WindowProc(HWND const window, UINT const message, WPARAM const wparam,
                                       LPARAM const lparam) noexcept;
    static Win32Window *GetThisFromHandle(HWND const window) noexcept;
    static void ApplySystemTheme(HWND const window);

    HWND window_handle_ = nullptr;
    HWND child_content_ = nullptr;
    bool quit_on_close_ = false;

    static int live_windows_;
    static bool class_registered_;
};
