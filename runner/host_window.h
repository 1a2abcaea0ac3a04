// The program's main window: hosts the engine's view in its client area.
#pragma once

#include <memory>

#include "engine_library.h"
#include "win32_window.h"

class HostWindow : public Win32Window {
public:
    explicit HostWindow(const EngineProject &project);
    ~HostWindow() override;

protected:
    bool AfterCreate() override;
    void BeforeDestroy() override;
    LRESULT ProcessMessage(HWND window, UINT const message, WPARAM const wparam,
                           LPARAM const lparam) noexcept override;

private:
    EngineProject project_;
    std::unique_ptr<ViewController> view_controller_;
};
