/*
 * Loads the application library on first use and wraps its C functions for the runner.
 * EngineLibrary::Instance builds the process-wide loader. Loaded triggers a single Load attempt
 * that resolves every function into functions_ and keeps the module only if all of them exist and
 * the interface version matches. ViewController creates the engine through that table and wraps
 * the returned engine and view handles in Engine and EngineView, whose methods reach the table
 * through Api().
 */
#include "engine_library.h"

#include <type_traits>
#include <utility>

#include "utils.h"

// Paths are plain concatenations: a data directory D gives D\assets, D\icudtl.dat and D\app.so.
// The entry-point arguments are left empty.
EngineProject EngineProject::FromDataDirectory(const std::wstring &data_directory) {
    EngineProject project;
    project.assets_path = data_directory + L"\\assets";
    project.icu_data_path = data_directory + L"\\icudtl.dat";
    project.app_code_path = data_directory + L"\\app.so";
    return project;
}

EngineLibrary &EngineLibrary::Instance() {
    // Never unloaded: the engine may still run threads of its own while the
    // process ends, so the library stays until the system tears it down.
    static EngineLibrary *library = [] {
        const std::wstring directory = ProgramDirectory();
        // An empty program directory gives an empty path, which Load treats as nothing to load, so
        // Loaded stays false.
        return new EngineLibrary(directory.empty() ? std::wstring()
                                                   : directory + L"\\data\\app.so");
    }();
    return *library;
}

EngineLibrary::EngineLibrary(std::wstring path)
    : path_(std::move(path)) {}

bool EngineLibrary::Loaded() {
    if (!attempted_) {
        // attempted_ is set before Load, so a failed load is never retried; later calls only
        // report module_.
        attempted_ = true;
        Load();
    }
    return module_ != nullptr;
}

void EngineLibrary::Load() {
    if (path_.empty()) {
        return;
    }
    // The library's own dependencies are looked for beside it and in the
    // system directories only, never in the working directory.
    HMODULE module =
        ::LoadLibraryExW(path_.c_str(), nullptr,
                         LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        // Windows 7 without the search-path update knows only this form.
        module = ::LoadLibraryExW(path_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    if (module == nullptr) {
        return;
    }
    bool complete = true;
    // Every name is still looked up after a miss, and complete records whether all of them were
    // found.
    auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            reinterpret_cast<void *>(::GetProcAddress(module, name)));
        complete = complete && function != nullptr;
    };
#define FENWA_RESOLVE(name) resolve(functions_.name, #name);
    FENWA_RESOLVE(fenwa_engine_abi_version)
    FENWA_RESOLVE(fenwa_engine_resync_output_streams)
    FENWA_RESOLVE(fenwa_engine_monitor_dpi)
    FENWA_RESOLVE(fenwa_view_controller_create)
    FENWA_RESOLVE(fenwa_view_controller_destroy)
    FENWA_RESOLVE(fenwa_view_controller_get_engine)
    FENWA_RESOLVE(fenwa_view_controller_get_view)
    FENWA_RESOLVE(fenwa_view_get_native_window)
    FENWA_RESOLVE(fenwa_view_force_redraw)
    FENWA_RESOLVE(fenwa_engine_set_next_frame_callback)
    FENWA_RESOLVE(fenwa_engine_handle_top_level_window_message)
    FENWA_RESOLVE(fenwa_engine_reload_system_fonts)
    FENWA_RESOLVE(fenwa_engine_get_plugin_registrar)
    FENWA_RESOLVE(fenwa_plugin_registrar_get_view)
    FENWA_RESOLVE(fenwa_plugin_registrar_set_method_handler)
    FENWA_RESOLVE(fenwa_plugin_registrar_set_release_callback)
    FENWA_RESOLVE(fenwa_method_reply_success)
    FENWA_RESOLVE(fenwa_method_reply_error)
    FENWA_RESOLVE(fenwa_method_reply_not_implemented)
#undef FENWA_RESOLVE
    if (!complete || functions_.fenwa_engine_abi_version() != FENWA_ENGINE_ABI_VERSION) {
        // Because of the short circuit, the version function is called only when every function
        // resolved, so never through null. On either failure the table is reset to all-null
        // pointers and the module is freed.
        functions_ = {};
        ::FreeLibrary(module);
        return;
    }
    // module_ is set last, so Loaded() is true only with a complete table of the matching version.
    module_ = module;
}

void EngineLibrary::ResyncOutputStreams() {
    if (Loaded()) {
        functions_.fenwa_engine_resync_output_streams();
    }
}

unsigned int EngineLibrary::MonitorDpi(POINT point) {
    if (!Loaded()) {
        return USER_DEFAULT_SCREEN_DPI;
    }
    const unsigned int dpi = functions_.fenwa_engine_monitor_dpi(point.x, point.y);
    // A zero answer is taken as unknown and mapped to the default DPI, the same value returned
    // when the library is absent.
    return dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
}

namespace {
// There is no Loaded check here; the wrappers get their handles from ViewController, which obtains
// them only after the library has loaded.
const EngineLibrary::Functions &Api() {
    return EngineLibrary::Instance().functions();
}
} // namespace

HWND EngineView::GetNativeWindow() const {
    return reinterpret_cast<HWND>(Api().fenwa_view_get_native_window(view_));
}

void EngineView::ForceRedraw() const {
    Api().fenwa_view_force_redraw(view_);
}

void Engine::SetNextFrameCallback(std::function<void()> callback) {
    next_frame_callback_ = std::move(callback);
    Api().fenwa_engine_set_next_frame_callback(
        engine_,
        [](void *user_data) {
            auto *self = static_cast<Engine *>(user_data);
            // The callback is moved out and cleared before it runs, so each registration fires at
            // most once and the callback can set a new one without losing it. this is the user
            // data, so the Engine must still exist when the frame arrives.
            auto callback = std::exchange(self->next_frame_callback_, nullptr);
            if (callback) {
                callback();
            }
        },
        this);
}

void Engine::ReloadSystemFonts() const {
    Api().fenwa_engine_reload_system_fonts(engine_);
}

FenwaPluginRegistrar *Engine::GetRegistrarForPlugin(const char *plugin_name) const {
    return Api().fenwa_engine_get_plugin_registrar(engine_, plugin_name);
}

ViewController::ViewController(int width, int height, HWND parent, const EngineProject &project) {
    EngineLibrary &library = EngineLibrary::Instance();
    if (!library.Loaded()) {
        return;
    }
    // These strings and argv own the memory that c_project points into, and as locals they stay
    // alive until create returns.
    const std::string assets = Utf16ToUtf8(project.assets_path.c_str());
    const std::string icu = Utf16ToUtf8(project.icu_data_path.c_str());
    const std::string app_code = Utf16ToUtf8(project.app_code_path.c_str());
    std::vector<const char *> argv;
    for (const std::string &argument : project.entrypoint_arguments) {
        argv.push_back(argument.c_str());
    }
    FenwaEngineProject c_project{};
    c_project.assets_path = assets.c_str();
    c_project.icu_data_path = icu.c_str();
    c_project.app_code_path = app_code.c_str();
    // With no entry-point arguments, argc is 0.
    c_project.argc = static_cast<int>(argv.size());
    c_project.argv = argv.data();

    const auto &api = library.functions();
    controller_ = api.fenwa_view_controller_create(width, height,
                                                   reinterpret_cast<uintptr_t>(parent), &c_project);
    if (controller_ == nullptr) {
        return;
    }
    // The engine and the view are wrapped only when non-null, so engine() or view() can be null
    // even when controller_ is set.
    if (FenwaEngine *engine = api.fenwa_view_controller_get_engine(controller_)) {
        engine_ = std::make_unique<Engine>(engine);
    }
    if (FenwaView *view = api.fenwa_view_controller_get_view(controller_)) {
        view_ = std::make_unique<EngineView>(view);
    }
}

ViewController::~ViewController() {
    // The wrappers are dropped before the controller is destroyed, so none outlives its handles.
    // controller_ is non-null only after a successful load, so Api() is valid here.
    view_.reset();
    engine_.reset();
    if (controller_ != nullptr) {
        Api().fenwa_view_controller_destroy(controller_);
    }
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message,
                                                                WPARAM wparam, LPARAM lparam) {
    if (controller_ == nullptr || !engine_) {
        // std::nullopt tells the caller the message was not handled, so it should process the
        // message itself.
        return std::nullopt;
    }
    intptr_t result = 0;
    const int handled = Api().fenwa_engine_handle_top_level_window_message(
        engine_->handle(), reinterpret_cast<uintptr_t>(window), message, wparam, lparam, &result);
    if (!handled) {
        return std::nullopt;
    }
    // result is used only when the engine reports the message as handled.
    return static_cast<LRESULT>(result);
}
