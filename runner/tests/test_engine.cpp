// A stand-in for the application library, for the program's tests. It
// implements the same C interface with a plain child window and writes a log
// of everything it is handed (FENWA_TEST_ENGINE_LOG).
//
// Controlled through the environment:
//   FENWA_TEST_ENGINE_FAIL        abi | controller | engine | view: fail there
//   FENWA_TEST_ENGINE_FRAME_GATE  name of an event; the first frame waits for it
//   FENWA_TEST_ENGINE_HANDLE      a message number the engine claims (result 7)
//   FENWA_TEST_ENGINE_CALLS       a file of method calls made after the first
//                                 frame, one "channel<TAB>method<TAB>json" a line
//
// Messages the view window accepts from a test:
//   WM_APP + 1  sends the top-level window WM_DPICHANGED for 144 DPI with the
//               suggested rectangle left = LOWORD(wparam), top = HIWORD(wparam),
//               width = LOWORD(lparam), height = HIWORD(lparam)
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine_api.h"

namespace {

// Registered once per process by RegisterViewClass; each view window that
// fenwa_view_controller_create makes is of this class.
constexpr const wchar_t kViewClass[] = L"FENWA_TEST_VIEW";
// Identifier of the polling timer that fenwa_view_force_redraw starts; ViewProc kills it once a
// frame is presented, and other timer identifiers fall through to DefWindowProcW.
constexpr UINT_PTR kFrameTimer = 1;
// Without a frame gate, the frame comes on the first 20 ms tick at least this long after the
// latest redraw request: a request at tick 5000 presents at 5100 or later.
constexpr DWORD kFirstFrameDelayMs = 100;
constexpr UINT kRelayDpiChanged = WM_APP + 1;
constexpr LRESULT kHandledResult = 7;

// An unset variable, an empty value and a value of 2048 or more characters all give the empty
// string, since the API then returns 0 or the needed size, which the bound rejects.
std::wstring Environment(const wchar_t *name) {
    wchar_t buffer[2048];
    const DWORD length = ::GetEnvironmentVariableW(name, buffer, 2048);
    return length > 0 && length < 2048 ? std::wstring(buffer, length) : std::wstring();
}

// The path is read on the first call only, so later changes have no effect. Each line opens,
// appends and closes the file, so the log holds every line written before the process ends.
void Log(const std::string &line) {
    static const std::wstring path = Environment(L"FENWA_TEST_ENGINE_LOG");
    if (path.empty()) {
        return;
    }
    if (FILE *file = _wfopen(path.c_str(), L"ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string Hex(uintptr_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Two lower-case hex digits per byte, so an argument with spaces, tabs or non-ASCII bytes stays
// one word of one log line: "ab" gives "6162", and an empty argument gives "-".
std::string HexBytes(const char *text) {
    std::string out;
    for (const char *c = text; *c; ++c) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(*c));
        out += buffer;
    }
    return out.empty() ? "-" : out;
}

// Exact, case-sensitive comparison with one stage name, so a run fails at one stage at most; the
// variable is read anew on every call.
bool Failing(const wchar_t *where) {
    return Environment(L"FENWA_TEST_ENGINE_FAIL") == where;
}

// Looks up the module containing this function, which is this library rather than the executable;
// the unchanged reference count means the handle needs no freeing.
HMODULE ThisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

} // namespace

struct FenwaMethodReply {
    std::string outcome;
    bool answered = false;
};

// One per plugin name, owned by the engine's registrars map; the release callback, if set, runs
// when the controller is destroyed.
struct FenwaPluginRegistrar {
    FenwaEngine *engine = nullptr;
    FenwaReleaseCallback release = nullptr;
    void *release_data = nullptr;
};

// Reached from its window through GWLP_USERDATA. redraw_requested_at is the tick count of the
// latest redraw request, and painted limits the "paint" log line to the first paint.
struct FenwaView {
    HWND window = nullptr;
    FenwaEngine *engine = nullptr;
    DWORD redraw_requested_at = 0;
    bool painted = false;
};

// Holds the one-shot frame callback and the channels plugins register; registering a channel name
// again replaces the earlier handler and its user data.
struct FenwaEngine {
    struct Channel {
        FenwaMethodHandler handler = nullptr;
        void *user_data = nullptr;
    };
    FenwaView *view = nullptr;
    std::map<std::string, std::unique_ptr<FenwaPluginRegistrar>> registrars;
    std::map<std::string, Channel> channels;
    FenwaFrameCallback frame_callback = nullptr;
    void *frame_user_data = nullptr;
    bool first_frame_done = false;

    void PresentFrame();
    void RunScriptedCalls();
};

struct FenwaViewController {
    std::unique_ptr<FenwaEngine> engine;
    std::unique_ptr<FenwaView> view;
};

// The callback is cleared before it runs, so it fires once per setting, and one set from inside it
// waits for the next frame. Scripted calls follow the first frame only, after its callback.
void FenwaEngine::PresentFrame() {
    Log("frame");
    const bool first = !first_frame_done;
    first_frame_done = true;
    if (FenwaFrameCallback callback = frame_callback) {
        frame_callback = nullptr;
        callback(frame_user_data);
    }
    if (first) {
        RunScriptedCalls();
    }
}

// Each line of the calls file is one call; index counts every line, rejected ones too, so "reply
// N" matches line N counted from 0. For "c<TAB>m<TAB>{}" channel "c" gets method "m" and arguments
// "{}".
void FenwaEngine::RunScriptedCalls() {
    const std::wstring path = Environment(L"FENWA_TEST_ENGINE_CALLS");
    if (path.empty()) {
        return;
    }
    std::ifstream calls(path.c_str());
    std::string line;
    for (int index = 0; std::getline(calls, line); ++index) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t first_tab = line.find('\t');
        // Only the first two tabs split the line, so the arguments may hold further tabs; a line
        // with fewer than two tabs is logged as bad.
        const size_t second_tab = line.find('\t', first_tab + 1);
        const std::string prefix = "reply " + std::to_string(index) + " ";
        if (first_tab == std::string::npos || second_tab == std::string::npos) {
            Log(prefix + "bad-script-line");
            continue;
        }
        const std::string channel = line.substr(0, first_tab);
        const std::string method = line.substr(first_tab + 1, second_tab - first_tab - 1);
        const std::string arguments = line.substr(second_tab + 1);
        const auto found = channels.find(channel);
        if (found == channels.end() || found->second.handler == nullptr) {
            Log(prefix + "no-handler");
            continue;
        }
        FenwaMethodReply reply;
        // The reply is read as soon as the handler returns, so only an answer given during the
        // call is logged; otherwise the line reads "unanswered".
        found->second.handler(method.c_str(), arguments.c_str(), &reply, found->second.user_data);
        Log(prefix + (reply.answered ? reply.outcome : "unanswered"));
    }
    Log("calls-done");
}

namespace {

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until fenwa_view_controller_create stores the view after creation, and again once
    // fenwa_view_controller_destroy clears it; messages then skip the view-dependent paths.
    auto *view = reinterpret_cast<FenwaView *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        HBRUSH brush = ::CreateSolidBrush(RGB(0x1E, 0x5A, 0xA8));
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(window, &paint);
        if (view && !view->painted) {
            view->painted = true;
            Log("paint");
        }
        return 0;
    }
    case WM_SETFOCUS:
        Log("focus");
        return 0;
    case WM_TIMER: {
        if (wparam != kFrameTimer || view == nullptr) {
            break;
        }
        bool ready = false;
        // With a gate, the frame waits until the named event exists and is signaled; a missing
        // event just keeps the 20 ms timer polling. The variable is read on every tick.
        const std::wstring gate = Environment(L"FENWA_TEST_ENGINE_FRAME_GATE");
        if (!gate.empty()) {
            HANDLE event = ::OpenEventW(SYNCHRONIZE, FALSE, gate.c_str());
            ready = event && ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
            if (event) {
                ::CloseHandle(event);
            }
        } else {
            ready = ::GetTickCount() - view->redraw_requested_at >= kFirstFrameDelayMs;
        }
        if (ready) {
            ::KillTimer(window, kFrameTimer);
            view->engine->PresentFrame();
        }
        return 0;
    }
    case kRelayDpiChanged: {
        // Each 16-bit field is taken unsigned: wparam MAKEWPARAM(10, 20) with lparam
        // MAKELPARAM(800, 600) gives the rectangle 10, 20, 810, 620. The top-level window's result
        // goes back to the test.
        RECT suggested{LOWORD(wparam), HIWORD(wparam), 0, 0};
        suggested.right = suggested.left + LOWORD(lparam);
        suggested.bottom = suggested.top + HIWORD(lparam);
        return ::SendMessageW(::GetAncestor(window, GA_ROOT), WM_DPICHANGED, MAKEWPARAM(144, 144),
                              reinterpret_cast<LPARAM>(&suggested));
    }
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterViewClass() {
    static const bool registered = [] {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = ViewProc;
        window_class.hInstance = ThisModule();
        window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        window_class.lpszClassName = kViewClass;
        return ::RegisterClassW(&window_class) != 0;
    }();
    return registered;
}

} // namespace

int fenwa_engine_abi_version(void) {
    return Failing(L"abi") ? FENWA_ENGINE_ABI_VERSION + 100 : FENWA_ENGINE_ABI_VERSION;
}

void fenwa_engine_resync_output_streams(void) {
    Log("resync");
}

unsigned int fenwa_engine_monitor_dpi(int x, int y) {
    Log("dpi-query " + std::to_string(x) + " " + std::to_string(y));
    HMONITOR monitor = ::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    using GetDpiForMonitor = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    // shcore.dll is loaded from the system directory only; if it or GetDpiForMonitor is missing or
    // fails, the screen's horizontal DPI is returned instead. Only the X value is reported.
    if (HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        auto get_dpi = reinterpret_cast<GetDpiForMonitor>(
            reinterpret_cast<void *>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpi_x = 0;
        UINT dpi_y = 0;
        if (get_dpi && SUCCEEDED(get_dpi(monitor, 0 /* effective DPI */, &dpi_x, &dpi_y))) {
            return dpi_x;
        }
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return static_cast<unsigned int>(dpi);
}

FenwaViewController *fenwa_view_controller_create(int width, int height, uintptr_t parent_window,
                                                  const FenwaEngineProject *project) {
    // Every input is logged before any failure stage, so failing runs still record them; project,
    // its strings and each argv entry are dereferenced and must not be null.
    Log("create " + std::to_string(width) + " " + std::to_string(height) + " " +
        Hex(parent_window));
    Log(std::string("assets ") + project->assets_path);
    Log(std::string("icu ") + project->icu_data_path);
    Log(std::string("app ") + project->app_code_path);
    Log("argc " + std::to_string(project->argc));
    for (int i = 0; i < project->argc; ++i) {
        Log("arg " + HexBytes(project->argv[i]));
    }
    // The stages leave different results: "controller" returns null, "engine" a controller without
    // an engine, "view" a controller with an engine but no view.
    if (Failing(L"controller")) {
        return nullptr;
    }
    auto controller = std::make_unique<FenwaViewController>();
    if (Failing(L"engine")) {
        return controller.release();
    }
    controller->engine = std::make_unique<FenwaEngine>();
    if (Failing(L"view") || !RegisterViewClass()) {
        return controller.release();
    }
    auto view = std::make_unique<FenwaView>();
    view->engine = controller->engine.get();
    HWND parent = reinterpret_cast<HWND>(parent_window);
    view->window =
        ::CreateWindowExW(0, kViewClass, L"", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0,
                          width, height, parent, nullptr, ThisModule(), nullptr);
    if (view->window == nullptr) {
        return controller.release();
    }
    ::SetWindowLongPtrW(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    Log("view " + Hex(reinterpret_cast<uintptr_t>(view->window)));
    controller->engine->view = view.get();
    controller->view = std::move(view);
    return controller.release();
}

// Release callbacks run first, in plugin-name order, while window and engine still exist. The view
// pointer is cleared before DestroyWindow so messages sent during destruction no longer reach the
// view.
void fenwa_view_controller_destroy(FenwaViewController *controller) {
    if (controller == nullptr) {
        return;
    }
    Log("destroy");
    if (controller->engine) {
        for (auto &[name, registrar] : controller->engine->registrars) {
            if (registrar->release) {
                registrar->release(registrar->release_data);
            }
        }
    }
    if (controller->view && controller->view->window) {
        ::SetWindowLongPtrW(controller->view->window, GWLP_USERDATA, 0);
        ::DestroyWindow(controller->view->window);
    }
    delete controller;
}

FenwaEngine *fenwa_view_controller_get_engine(FenwaViewController *controller) {
    return controller->engine.get();
}

FenwaView *fenwa_view_controller_get_view(FenwaViewController *controller) {
    return controller->view.get();
}

uintptr_t fenwa_view_get_native_window(FenwaView *view) {
    return reinterpret_cast<uintptr_t>(view->window);
}

// Each call restarts the first-frame delay; SetTimer with the same identifier replaces a running
// timer rather than adding one.
void fenwa_view_force_redraw(FenwaView *view) {
    Log("redraw");
    view->redraw_requested_at = ::GetTickCount();
    ::InvalidateRect(view->window, nullptr, FALSE);
    ::SetTimer(view->window, kFrameTimer, 20, nullptr);
}

void fenwa_engine_set_next_frame_callback(FenwaEngine *engine, FenwaFrameCallback callback,
                                          void *user_data) {
    Log("next-frame-callback");
    engine->frame_callback = callback;
    engine->frame_user_data = user_data;
}

int fenwa_engine_handle_top_level_window_message(FenwaEngine *, uintptr_t, unsigned int message,
                                                 uintptr_t, intptr_t, intptr_t *result) {
    const std::wstring claimed = Environment(L"FENWA_TEST_ENGINE_HANDLE");
    // Base 0 accepts decimal or 0x-prefixed hex: "0x0112" and "274" claim the same message.
    if (!claimed.empty() && std::wcstoul(claimed.c_str(), nullptr, 0) == message) {
        Log("handled " + Hex(message));
        *result = kHandledResult;
        return 1;
    }
    return 0;
}

void fenwa_engine_reload_system_fonts(FenwaEngine *) {
    Log("reload-fonts");
}

FenwaPluginRegistrar *fenwa_engine_get_plugin_registrar(FenwaEngine *engine,
                                                        const char *plugin_name) {
    if (engine == nullptr || plugin_name == nullptr || *plugin_name == '\0') {
        return nullptr;
    }
    Log(std::string("registrar ") + plugin_name);
    // The map entry is created on the first request and filled once, so a name always returns the
    // same registrar; each request is logged.
    auto &registrar = engine->registrars[plugin_name];
    if (!registrar) {
        registrar = std::make_unique<FenwaPluginRegistrar>();
        registrar->engine = engine;
    }
    return registrar.get();
}

FenwaView *fenwa_plugin_registrar_get_view(FenwaPluginRegistrar *registrar) {
    return registrar->engine->view;
}

void fenwa_plugin_registrar_set_method_handler(FenwaPluginRegistrar *registrar, const char *channel,
                                               FenwaMethodHandler handler, void *user_data) {
    Log(std::string("channel ") + channel);
    registrar->engine->channels[channel] = {handler, user_data};
}

void fenwa_plugin_registrar_set_release_callback(FenwaPluginRegistrar *registrar,
                                                 FenwaReleaseCallback callback, void *user_data) {
    registrar->release = callback;
    registrar->release_data = user_data;
}

namespace {
void Answer(FenwaMethodReply *reply, std::string outcome) {
    // The first answer wins; any later one is logged as "answered-twice" and dropped.
    if (reply->answered) {
        Log("answered-twice");
        return;
    }
    reply->answered = true;
    reply->outcome = std::move(outcome);
}
} // namespace

void fenwa_method_reply_success(FenwaMethodReply *reply, const char *result_json) {
    Answer(reply, std::string("ok ") + (result_json ? result_json : "null"));
}

void fenwa_method_reply_error(FenwaMethodReply *reply, const char *code, const char *message) {
    Answer(reply, std::string("error ") + (code ? code : "") + " " + (message ? message : ""));
}

void fenwa_method_reply_not_implemented(FenwaMethodReply *reply) {
    Answer(reply, "not-implemented");
}
