// The application library, loaded at run time from the program's own data
// directory, and the small C++ wrappers the program drives it through.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_api.h"

// The project the engine is started with: its files under the data directory
// and the application's entry-point arguments.
struct EngineProject {
    std::wstring assets_path;
    std::wstring icu_data_path;
    std::wstring app_code_path;
    std::vector<std::string> entrypoint_arguments;

    // The project laid out in `data_directory` (an absolute path).
    static EngineProject FromDataDirectory(const std::wstring &data_directory);
};

// The library's functions, resolved once. Loading is lazy: the first caller
// loads it, and a library that is missing, incomplete or of another interface
// version counts as absent (every call then does nothing or fails).
class EngineLibrary {
public:
    // The library for this process: <program directory>\data\app.so.
    static EngineLibrary &Instance();

    // Loads from an explicit path (only the process-wide instance uses it).
    explicit EngineLibrary(std::wstring path);
    EngineLibrary(const EngineLibrary &) = delete;
    EngineLibrary &operator=(const EngineLibrary &) = delete;

    bool Loaded();

    void ResyncOutputStreams();
    unsigned int MonitorDpi(POINT point);

#define FENWA_ENGINE_FUNCTION(name) decltype(&::name) name = nullptr;
    struct Functions {
        FENWA_ENGINE_FUNCTION(fenwa_engine_abi_version)
        FENWA_ENGINE_FUNCTION(fenwa_engine_resync_output_streams)
        FENWA_ENGINE_FUNCTION(fenwa_engine_monitor_dpi)
        FENWA_ENGINE_FUNCTION(fenwa_view_controller_create)
        FENWA_ENGINE_FUNCTION(fenwa_view_controller_destroy)
        FENWA_ENGINE_FUNCTION(fenwa_view_controller_get_engine)
        FENWA_ENGINE_FUNCTION(fenwa_view_controller_get_view)
        FENWA_ENGINE_FUNCTION(fenwa_view_get_native_window)
        FENWA_ENGINE_FUNCTION(fenwa_view_force_redraw)
        FENWA_ENGINE_FUNCTION(fenwa_engine_set_next_frame_callback)
        FENWA_ENGINE_FUNCTION(fenwa_engine_handle_top_level_window_message)
        FENWA_ENGINE_FUNCTION(fenwa_engine_reload_system_fonts)
        FENWA_ENGINE_FUNCTION(fenwa_engine_get_plugin_registrar)
        FENWA_ENGINE_FUNCTION(fenwa_plugin_registrar_get_view)
        FENWA_ENGINE_FUNCTION(fenwa_plugin_registrar_set_method_handler)
        FENWA_ENGINE_FUNCTION(fenwa_plugin_registrar_set_release_callback)
        FENWA_ENGINE_FUNCTION(fenwa_method_reply_success)
        FENWA_ENGINE_FUNCTION(fenwa_method_reply_error)
        FENWA_ENGINE_FUNCTION(fenwa_method_reply_not_implemented)
    };
#undef FENWA_ENGINE_FUNCTION

    // Valid only while Loaded() is true.
    const Functions &functions() const {
        return functions_;
    }

private:
    void Load();

    std::wstring path_;
    bool attempted_ = false;
    HMODULE module_ = nullptr;
    Functions functions_;
};

// The engine's view, a child window that the host embeds.
class EngineView {
public:
    explicit EngineView(FenwaView *view)
        : view_(view) {}
    HWND GetNativeWindow() const;
    void ForceRedraw() const;

private:
    FenwaView *view_;
};

// The running engine.
class Engine {
public:
    explicit Engine(FenwaEngine *engine)
        : engine_(engine) {}

    // `callback` runs once after the next frame; it must outlive the engine
    // or the next frame, whichever comes first.
    void SetNextFrameCallback(std::function<void()> callback);
    void ReloadSystemFonts() const;
    FenwaPluginRegistrar *GetRegistrarForPlugin(const char *plugin_name) const;
    FenwaEngine *handle() const { return engine_; }

private:
    FenwaEngine *engine_;
    std::function<void()> next_frame_callback_;
};

// Owns the engine and its view; releasing it shuts both down.
class ViewController {
public:
    ViewController(int width, int height, HWND parent, const EngineProject &project);
    ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    // Null when the engine failed to start or the view was not created.
    Engine *engine() { return engine_.get(); }
    EngineView *view() { return view_.get(); }

    // The engine's result for a message it handled.
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam);

private:
    FenwaViewController *controller_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineView> view_;
};
