// Starts the real program (with the test engine beside it) and reads its
// window from the outside, as a user's system would see it.
//
// Usage: runner_probe CASE [ARGUMENT]; the exit code is the outcome.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "check.h"
#include "utils.h"

namespace {

// Default limit for every poll, process exit and blocking send in the probe. WaitUntil checks its
// condition every 20 ms until this much time has passed.
constexpr DWORD kTimeoutMs = 15000;
// FindWindow matches the program's top-level window by this exact class name, and CaseWindow
// checks the name again through ClassName.
constexpr wchar_t kWindowClass[] = L"RUNNER_WIN32_WINDOW";
// CaseDpiChanged sends this message to the engine's view rather than to the window, with the
// suggested rectangle packed into its two parameters.
constexpr UINT kRelayDpiChanged = WM_APP + 1;

// ---- paths and environment ----

struct Paths {
    // The directory holding the probe, from which every other path is built. The staged program
    // usually runs with this as its working directory, so it differs from the program's own
    // directory.
    std::wstring probe_directory;
    std::wstring stage_directory; // the program with data\app.so (the test engine)
    std::wstring stage_program;
    std::wstring bare_program; // the program alone, without a data directory
    std::wstring logs_directory;
};

const Paths &GetPaths() {
    // Built once on first use and kept for the life of the process. Creating the logs directory
    // here means any later ApplySettings can write into it; an existing directory is left as it
    // is.
    static const Paths paths = [] {
        Paths p;
        p.probe_directory = ProgramDirectory();
        p.stage_directory = p.probe_directory + L"\\stage";
        p.stage_program = p.stage_directory + L"\\fenwa_3.exe";
        p.bare_program = p.probe_directory + L"\\bare\\fenwa_3.exe";
        p.logs_directory = p.probe_directory + L"\\logs";
        ::CreateDirectoryW(p.logs_directory.c_str(), nullptr);
        return p;
    }();
    return paths;
}

std::wstring Widen(const std::string &utf8) {
    // With an input length of -1, the first call returns the count including the terminating null.
    // The string is sized one less, and the second call writes that null into the slot
    // std::wstring keeps past its end. For "ab" the count is 3 and the result has 2 characters;
    // empty or unconvertible input gives an empty string.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring result(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, result.data(), length);
    }
    return result;
}

// Lower-case hex with no prefix or padding, the same form the DWM recorder prints window handles
// in. A handle 0x1a2b becomes "1a2b" and compares directly with log text.
std::string Hex(uintptr_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Two lower-case hex digits per byte, so "ab" becomes "6162". Empty text gives "-", so an empty
// argument still has a visible token to compare.
std::string HexBytes(const std::string &text) {
    std::string out;
    for (unsigned char c : text) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out.empty() ? "-" : out;
}

// Variables the test engine and the recorder read, set for one run of the
// program (children inherit the probe's environment).
struct RunSettings {
    // Also the stem of both log file names, so each run reads only its own logs.
    std::wstring name; // names the log files
    std::wstring fail;
    std::wstring frame_gate;
    std::wstring handle_message;
    std::wstring calls_file;
};

struct LogFiles {
    std::wstring engine;
    std::wstring dwm;
};

LogFiles ApplySettings(const RunSettings &settings) {
    // Deleting both logs first keeps lines from an earlier run of the same name from satisfying
    // HasLine or adding to the line counts CaseTheme checks.
    const LogFiles logs{GetPaths().logs_directory + L"\\" + settings.name + L".engine.log",
                        GetPaths().logs_directory + L"\\" + settings.name + L".dwm.log"};
    ::DeleteFileW(logs.engine.c_str());
    ::DeleteFileW(logs.dwm.c_str());
    // A null value deletes the variable, so an empty field removes a setting left by an earlier
    // run in the same probe. CreateProcessW is given a null environment, so the program starts
    // with this current set.
    auto set = [](const wchar_t *name, const std::wstring &value) {
        ::SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
    };
    set(L"FENWA_TEST_ENGINE_LOG", logs.engine);
    set(L"FENWA_TEST_DWM_LOG", logs.dwm);
    set(L"FENWA_TEST_ENGINE_FAIL", settings.fail);
    set(L"FENWA_TEST_ENGINE_FRAME_GATE", settings.frame_gate);
    set(L"FENWA_TEST_ENGINE_HANDLE", settings.handle_message);
    set(L"FENWA_TEST_ENGINE_CALLS", settings.calls_file);
    return logs;
}

// A missing file yields no lines, so HasLine stays false until the program writes the log. The
// file is re-read on every call, which lets WaitUntil poll a log as it grows.
std::vector<std::string> ReadLines(const std::wstring &path) {
    std::vector<std::string> lines;
    std::ifstream file(path.c_str());
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Matches whole lines only, so "frame" does not match "next-frame-callback".
bool HasLine(const std::wstring &path, const std::string &line) {
    const auto lines = ReadLines(path);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns the rest of the first line that begins with prefix, since rfind from position 0 can only
// match at the start. For the line "view 1a2b" and the prefix "view ", the result is "1a2b".
std::optional<std::string> LineStartingWith(const std::wstring &path, const std::string &prefix) {
    for (const std::string &line : ReadLines(path)) {
        if (line.rfind(prefix, 0) == 0) {
            return line.substr(prefix.size());
        }
    }
    return std::nullopt;
}

// The condition is checked before the deadline, so one that is already true returns at once. Once
// the deadline has passed, a false condition returns false without another check.
bool WaitUntil(const std::function<bool()> &condition, DWORD timeout_ms = kTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        ::Sleep(20);
    }
    return true;
}

// ---- registry state the program reads ----

enum class Theme { Absent, Dark, Light, OtherNumber, Text };

// Creates the key under HKEY_CURRENT_USER when it is missing. Failing to open it is silent, and
// the case then fails on what the program does.
void SetUserValue(const wchar_t *key_path, const wchar_t *name, DWORD type, const void *data,
                  DWORD size) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) == ERROR_SUCCESS) {
        ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE *>(data), size);
        ::RegCloseKey(key);
    }
}

// Deleting the value first means Absent leaves no value at all.
void SetTheme(Theme theme) {
    const wchar_t *key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    const wchar_t *name = L"AppsUseLightTheme";
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    // Indexed by the enum's position: Absent (0) is unused, Dark (1) gives 0, Light (2) gives 1
    // and OtherNumber (3) gives 2. Reordering Theme would change the values written.
    const DWORD numbers[] = {0, 0, 1, 2};
    switch (theme) {
    case Theme::Absent:
        break;
    case Theme::Dark:
    case Theme::Light:
    case Theme::OtherNumber:
        SetUserValue(key, name, REG_DWORD, &numbers[static_cast<int>(theme)], sizeof(DWORD));
        break;
    case Theme::Text:
        // The string "0" with its terminating null, two wide characters, so the value has the
        // digit of dark but not the DWORD type.
        SetUserValue(key, name, REG_SZ, L"0", 2 * sizeof(wchar_t));
        break;
    }
}

// The per-user DPI value each case writes through Prepare before starting the program; wmain
// writes 96 back at the end.
void SetDpi(DWORD dpi) {
    SetUserValue(L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof(dpi));
}

// ---- the program under test ----

class Program {
public:
    Program(const std::wstring &program, const std::wstring &arguments,
            const std::wstring &working_directory) {
        // Arguments are appended raw after the quoted program path, so a non-empty arguments
        // string must begin with its own space, as CaseArguments builds it.
        std::wstring command_line = L"\"" + program + L"\"" + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // The buffer is passed through data() because CreateProcessW may write into it. No handles
        // are inherited, and the program gets the probe's current environment and the given
        // working directory.
        started_ = ::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                                    0, nullptr, working_directory.c_str(), &startup, &process_);
        if (!started_) {
            check::Fail(__FILE__, __LINE__, "the program could not be started");
        }
    }

    // A program still running at the end of a case is killed with exit code 99 and waited for, so
    // it cannot keep its window or logs into the next case. The handles are closed only after
    // that.
    ~Program() {
        if (started_) {
            if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(process_.hProcess, 99);
                ::WaitForSingleObject(process_.hProcess, kTimeoutMs);
            }
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
        }
    }

    // The program's top-level window of the runner's class, hidden or not.
    HWND FindWindow() const {
        // Filled by the callback through the LPARAM; found stays null when no window matches.
        struct Search {
            DWORD process_id;
            HWND found;
        } search{process_.dwProcessId, nullptr};
        ::EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto *search = reinterpret_cast<Search *>(data);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                ::GetClassNameW(window, name, 64);
                // Both the process and the class must match. Returning FALSE stops EnumWindows at
                // the first match.
                if (owner == search->process_id && std::wstring(name) == kWindowClass) {
                    search->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND WaitForWindow() const {
        HWND window = nullptr;
        // The handle is assigned inside the condition, so the search that succeeded is the one
        // returned. A program that never started fails at once without waiting.
        if (!started_ || !WaitUntil([&] { return (window = FindWindow()) != nullptr; })) {
            check::Fail(__FILE__, __LINE__, "the program's window did not appear");
        }
        return window;
    }

    HWND WaitForVisibleWindow() const {
        HWND window = WaitForWindow();
        // Visibility is waited on only when a window was found, so a missing window is reported
        // once.
        if (window != nullptr && !WaitUntil([&] { return ::IsWindowVisible(window) != 0; })) {
            check::Fail(__FILE__, __LINE__, "the window was never shown");
        }
        return window;
    }

    // The exit code, or nothing when the program did not end in time.
    std::optional<DWORD> WaitForExit(DWORD timeout_ms = kTimeoutMs) const {
        // Gives nothing when the program was not started or is still running after the timeout. A
        // timeout of 0 only asks whether it has already ended.
        if (!started_ || ::WaitForSingleObject(process_.hProcess, timeout_ms) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // True only while the process was started and has not yet ended.
    bool Running() const {
        return started_ && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
    }

    // Closes the window as the user would and expects a clean end.
    void CloseAndExpectSuccess(HWND window) const {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        // A program that did not end in time yields 9999, which fails the comparison with 0 and
        // shows in the message.
        CHECK_EQ(WaitForExit().value_or(9999), DWORD{0});
    }

private:
    // Zero-initialised; started_ guards every use of these handles.
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::string WindowText(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    // Converted to UTF-8 so CHECK_EQ can compare with narrow literals and print both sides; titles
    // over 255 characters are cut.
    return Utf16ToUtf8(text);
}

std::string ClassName(HWND window) {
    wchar_t text[256] = {};
    ::GetClassNameW(window, text, 256);
    return Utf16ToUtf8(text);
}

// Gives left,top and then width x height: {10,10,1290,730} becomes "10,10 1280x720". Comparing as
// text makes a mismatch print both rectangles.
std::string RectText(const RECT &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// GetClientRect starts at 0,0. Mapping both corners to the screen puts the result in the same
// coordinates as GetWindowRect, so it can be compared with the view's rectangle.
RECT ClientRectOnScreen(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    return client;
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

HWND ViewFromLog(const std::wstring &log) {
    const auto view = LineStartingWith(log, "view ");
    // The engine log's "view" line holds the view handle in hex; null when that line is absent.
    return view ? reinterpret_cast<HWND>(std::stoull(*view, nullptr, 16)) : nullptr;
}

// The engine's view fills the client area of the window.
void CheckViewFillsClientArea(HWND window, HWND view) {
    CHECK(view != nullptr);
    // The view must be a direct child of the window, not merely overlap it.
    CHECK(::GetAncestor(view, GA_PARENT) == window);
    CHECK_EQ(RectText(WindowRect(view)), RectText(ClientRectOnScreen(window)));
}

// `expected` appears in `lines` in this order (other lines may come between).
void CheckInOrder(const std::vector<std::string> &lines, const std::vector<std::string> &expected) {
    // The search resumes from the last match, so each expected line must be at or after the
    // previous one. Only the first missing line is reported.
    auto at = lines.begin();
    for (const std::string &line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            check::Fail(__FILE__, __LINE__, "missing or out of order in the engine log: " + line);
            return;
        }
    }
}

void Prepare(DWORD dpi, Theme theme) {
    // Cases call this before starting the program, so the registry already holds the DPI and theme
    // when the program starts.
    SetDpi(dpi);
    SetTheme(theme);
}

// ---- cases ----

// Class, title, hidden until the first frame, the view in the client area,
// the order of the start-up, and a clean end when the window is closed.
void CaseWindow(const std::string &) {
    Prepare(96, Theme::Absent);
    // The name carries the probe's process id, so two probes running at once do not share an
    // event.
    const std::wstring gate = L"fenwa_test_gate_" + std::to_wstring(::GetCurrentProcessId());
    // Manual reset and initially unset: once set it stays set, so whoever waits on it cannot miss
    // the signal.
    HANDLE gate_event = ::CreateEventW(nullptr, TRUE, FALSE, gate.c_str());
    const LogFiles logs = ApplySettings({.name = L"window", .frame_gate = gate});
    Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);

    HWND window = program.WaitForWindow();
    if (window == nullptr) {
        return;
    }
    CHECK_EQ(ClassName(window), std::string("RUNNER_WIN32_WINDOW"));
    CHECK_EQ(WindowText(window), std::string("KORVANE BRELVO"));
    // A "redraw" line means the program asked for a frame. The pause that follows gives a wrongly
    // shown window time to appear before visibility is checked.
    CHECK(WaitUntil([&] { return HasLine(logs.engine, "redraw"); }));
    // The engine has been asked for a frame but not drawn one: still hidden.
    ::Sleep(300);
    CHECK(!::IsWindowVisible(window));
    CHECK(!HasLine(logs.engine, "frame"));

    ::SetEvent(gate_event);
    // Setting the gate lets the test engine draw its first frame, after which the window must
    // become visible.
    CHECK(WaitUntil([&] { return ::IsWindowVisible(window) != 0; }));
    CHECK(HasLine(logs.engine, "frame"));

    const RECT client = ClientRectOnScreen(window);
    // The engine's "create" line must hold the client width, height and window handle in hex.
    CHECK_EQ(LineStartingWith(logs.engine, "create ").value_or("-"),
             std::to_string(client.right - client.left) + " " +
                 std::to_string(client.bottom - client.top) + " " +
                 Hex(reinterpret_cast<uintptr_t>(window)));
    CheckViewFillsClientArea(window, ViewFromLog(logs.engine));
    CHECK(WaitUntil([&] { return HasLine(logs.engine, "focus"); }));
    CHECK(WaitUntil([&] { return HasLine(logs.engine, "paint"); }));

    // The start-up order runs from the DPI query, through each plug-in's registrar and channel and
    // the next-frame callback, to redraw and frame. Other lines may come between them.
    CheckInOrder(ReadLines(logs.engine),
                 {"dpi-query 10 10", "registrar ScreenInfoPlugin", "channel fenwa/screen_info",
                  "registrar UrlLauncherPlugin", "channel fenwa/url_launcher",
                  "registrar WindowManagerPlugin", "channel fenwa/window_manager",
                  "next-frame-callback", "redraw", "frame"});

    program.CloseAndExpectSuccess(window);
    // After the clean exit the window must be gone and the engine must have logged its
    // destruction.
    CHECK(!::IsWindow(window));
    CHECK(HasLine(logs.engine, "destroy"));
    ::CloseHandle(gate_event);
}

// The window's frame at the monitor's DPI: origin (10, 10) and 1280 × 720
// scaled, each truncated.
void CaseDpi(const std::string &argument) {
    struct Case {
        DWORD dpi;
        RECT frame;
    };
    // Each frame is the origin 10,10 and size 1280×720 times dpi/96, truncated. At 120 the factor
    // is 1.25, giving 12,12 (from 12.5) and 1600×900; at 144 it is 1.5, giving 15,15 and
    // 1920×1080.
    const std::vector<Case> cases = {
        {96, {10, 10, 10 + 1280, 10 + 720}},
        {120, {12, 12, 12 + 1600, 12 + 900}},
        {144, {15, 15, 15 + 1920, 15 + 1080}},
    };
    for (const Case &c : cases) {
        // Only the row named by the argument runs, so each DPI needs its own probe run.
        if (std::to_string(c.dpi) != argument) {
            continue;
        }
        check::Context context("at " + argument + " DPI");
        Prepare(c.dpi, Theme::Absent);
        const LogFiles logs = ApplySettings({.name = L"dpi" + Widen(argument)});
        Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);
        HWND window = program.WaitForVisibleWindow();
        if (window == nullptr) {
            return;
        }
        CHECK_EQ(RectText(WindowRect(window)), RectText(c.frame));
        CheckViewFillsClientArea(window, ViewFromLog(logs.engine));
        program.CloseAndExpectSuccess(window);
        return;
    }
    // Reached only when no row matched, including when no argument was given.
    check::Fail(__FILE__, __LINE__, "no such DPI case: " + argument);
}

// The engine gets the command line's arguments as UTF-8, without the
// program name, and the project's files beside the program (not in the
// working directory).
void CaseArguments(const std::string &) {
    Prepare(96, Theme::Absent);
    struct Argument {
        std::wstring command_line; // as typed
        std::string expected;      // as the engine gets it
    };
    // Each row pairs the text typed on the command line with the UTF-8 bytes the engine must
    // receive for it.
    const std::vector<Argument> arguments = {
        {L"a", "a"},
        {L"\"b c\"", "b c"},
        {L"\u00fc\u20ac\xd83d\xde00", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80"},
        {L"x\xd800y", ""}, // a lone surrogate is not valid UTF-16
        {L"\"\"", ""},
        {L"--flag=1", "--flag=1"},
    };
    // All rows are joined into one command line, each after a space. The program must split them
    // back: the quoted b c is one argument, and a bare pair of quotes is an empty one.
    std::wstring command_line;
    for (const Argument &argument : arguments) {
        command_line += L" " + argument.command_line;
    }
    const LogFiles logs = ApplySettings({.name = L"arguments"});
    Program program(GetPaths().stage_program, command_line, GetPaths().probe_directory);
    HWND window = program.WaitForVisibleWindow();
    if (window == nullptr) {
        return;
    }
    const auto lines = ReadLines(logs.engine);
    std::vector<std::string> received;
    // Lines of the form "arg <hex>" are collected in log order, which must match the order of the
    // rows.
    for (const std::string &line : lines) {
        if (line.rfind("arg ", 0) == 0) {
            received.push_back(line.substr(4));
        }
    }
    // The count excludes the program name, so it must be six here.
    CHECK_EQ(LineStartingWith(logs.engine, "argc ").value_or("-"),
             std::to_string(arguments.size()));
    CHECK_EQ(received.size(), arguments.size());
    for (size_t i = 0; i < std::min(received.size(), arguments.size()); ++i) {
        check::Context context("argument " + std::to_string(i));
        // Compared as hex, so non-printable bytes show in a failure. Both the lone-surrogate row
        // and the empty-quotes row expect "-".
        CHECK_EQ(received[i], HexBytes(arguments[i].expected));
    }
    // These paths are under the stage directory while the working directory is the probe
    // directory, so equal paths show that the program looked beside itself.
    const std::string data = Utf16ToUtf8(GetPaths().stage_directory.c_str()) + "\\data\\";
    CHECK_EQ(LineStartingWith(logs.engine, "assets ").value_or("-"), data + "assets");
    CHECK_EQ(LineStartingWith(logs.engine, "icu ").value_or("-"), data + "icudtl.dat");
    CHECK_EQ(LineStartingWith(logs.engine, "app ").value_or("-"), data + "app.so");
    program.CloseAndExpectSuccess(window);
}

// Every way the engine can be missing ends the program with exit code 1
// before anything is shown.
void CaseFailures(const std::string &) {
    Prepare(96, Theme::Absent);
    struct Case {
        const wchar_t *name;
        bool bare; // the program without its data directory
        const wchar_t *fail;
        std::vector<std::string> expected_log;  // lines that must be there
        std::vector<std::string> forbidden_log; // lines that must not
    };
    // Each row names the step the test engine is told to fail through fail. expected_log lists
    // lines that must appear and forbidden_log lines that must not, showing how far start-up got.
    const std::vector<Case> cases = {
        // The working directory holds data\app.so; it must not be used.
        {L"library-only-in-working-directory", true, L"", {}, {"dpi-query 10 10"}},
        {L"other-interface-version", false, L"abi", {}, {"dpi-query 10 10"}},
        {L"no-controller", false, L"controller", {"dpi-query 10 10"}, {"destroy"}},
        {L"no-engine", false, L"engine", {"destroy"}, {"registrar ScreenInfoPlugin"}},
        {L"no-view", false, L"view", {"destroy"}, {"registrar ScreenInfoPlugin"}},
    };
    for (const Case &c : cases) {
        check::Context context(Utf16ToUtf8(c.name));
        const LogFiles logs = ApplySettings({.name = c.name, .fail = c.fail});
        // Every row runs with the stage directory as its working directory, and that directory
        // holds data\app.so. The bare program must still not find it there.
        Program program(c.bare ? GetPaths().bare_program : GetPaths().stage_program, L"",
                        GetPaths().stage_directory);
        bool shown = false;
        // Polls until the process ends and latches any moment the window was visible, so a window
        // shown briefly before exit is caught. The result is ignored; the checks below judge the
        // outcome.
        WaitUntil([&] {
            HWND window = program.FindWindow();
            shown = shown || (window && ::IsWindowVisible(window));
            return !program.Running();
        });
        CHECK(!shown);
        // The process has ended unless WaitUntil timed out. In that case the zero wait gives 9999,
        // the check fails, and the destructor kills the program.
        CHECK_EQ(program.WaitForExit(0).value_or(9999), DWORD{1});
        for (const std::string &line : c.expected_log) {
            CHECK(HasLine(logs.engine, line));
        }
        for (const std::string &line : c.forbidden_log) {
            CHECK(!HasLine(logs.engine, line));
        }
    }
}

// The registry's app theme sets the title bar's dark mode (window attribute
// 20), at creation and again when the system reports a colour change.
void CaseTheme(const std::string &) {
    struct Case {
        const char *name;
        Theme theme;
        std::optional<DWORD> dark_mode; // nothing: no attribute call at all
    };
    // dark_mode is the value expected for attribute 20 at creation: 1 for dark, 0 for light or
    // another number, and no call at all when the value is absent or a string.
    const std::vector<Case> cases = {
        {"dark", Theme::Dark, 1},
        {"light", Theme::Light, 0},
        {"other number", Theme::OtherNumber, 0},
        {"absent", Theme::Absent, std::nullopt},
        {"not a number", Theme::Text, std::nullopt},
    };
    for (const Case &c : cases) {
        check::Context context(c.name);
        Prepare(96, c.theme);
        const LogFiles logs = ApplySettings({.name = L"theme-" + Widen(c.name)});
        Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);
        HWND window = program.WaitForVisibleWindow();
        if (window == nullptr) {
            continue;
        }
        // Printed in the recorder's hex form, so expected lines read "20 <value> <handle>" exactly
        // as the recorder writes them.
        const std::string handle = Hex(reinterpret_cast<uintptr_t>(window));
        std::vector<std::string> expected;
        if (c.dark_mode) {
            expected.push_back("20 " + std::to_string(*c.dark_mode) + " " + handle);
        }
        // Checking the exact line count as well as the order makes extra attribute calls fail too.
        CHECK_EQ(ReadLines(logs.dwm).size(), expected.size());
        CheckInOrder(ReadLines(logs.dwm), expected);

        // The user switches the system to the dark app mode.
        SetTheme(Theme::Dark);
        DWORD_PTR result = 0;
        // The blocking send returns only after the window procedure finishes, so an attribute call
        // made while handling the message is already in the log when it is read.
        CHECK(::SendMessageTimeoutW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, SMTO_BLOCK,
                                    kTimeoutMs, &result) != 0);
        // Rows that had a call at creation expect a second line with 1. Rows that had none expect
        // this one line only.
        if (c.dark_mode) {
            expected.push_back("20 1 " + handle);
        } else {
            // A value that could not be read before can be read now.
            expected = {"20 1 " + handle};
        }
        CHECK_EQ(ReadLines(logs.dwm).size(), expected.size());
        CheckInOrder(ReadLines(logs.dwm), expected);
        program.CloseAndExpectSuccess(window);
    }
    // Leaves no theme value behind for later cases.
    SetTheme(Theme::Absent);
}

// A DPI change moves and sizes the window to the rectangle the system
// suggests, and the view follows the new client area.
void CaseDpiChanged(const std::string &) {
    Prepare(96, Theme::Absent);
    const LogFiles logs = ApplySettings({.name = L"dpi-changed"});
    Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);
    HWND window = program.WaitForVisibleWindow();
    HWND view = ViewFromLog(logs.engine);
    if (window == nullptr || view == nullptr) {
        check::Fail(__FILE__, __LINE__, "no window or view");
        return;
    }
    // The rectangle the window must take: 1500×900 at 100,60.
    const RECT suggested{100, 60, 100 + 1500, 60 + 900};
    DWORD_PTR result = 0;
    // The origin is packed into wParam and the size into lParam, low word first, so
    // MAKEWPARAM(100, 60) carries left 100 and top 60. The view must answer 0.
    CHECK(::SendMessageTimeoutW(view, kRelayDpiChanged, MAKEWPARAM(100, 60), MAKELPARAM(1500, 900),
                                SMTO_BLOCK, kTimeoutMs, &result) != 0);
    CHECK_EQ(result, DWORD_PTR{0});
    // Compared after the blocking send has returned, so the move must already be done.
    CHECK_EQ(RectText(WindowRect(window)), RectText(suggested));
    CheckViewFillsClientArea(window, view);
    program.CloseAndExpectSuccess(window);
}

// The engine sees the window's messages first; what it handles goes no
// further. A font change reaches the engine.
void CaseEngineHook(const std::string &) {
    Prepare(96, Theme::Absent);
    // The test engine is told to handle WM_CLOSE itself.
    const LogFiles logs =
        ApplySettings({.name = L"engine-hook", .handle_message = L"0x0010" /* WM_CLOSE */});
    Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);
    HWND window = program.WaitForVisibleWindow();
    if (window == nullptr) {
        return;
    }
    DWORD_PTR result = 0;
    CHECK(::SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_BLOCK, kTimeoutMs, &result) != 0);
    // The send must return the engine's result, 7, which shows the engine's answer reached the
    // sender.
    CHECK_EQ(result, DWORD_PTR{7});
    CHECK(HasLine(logs.engine, "handled 10"));
    ::Sleep(200);
    // After the pause the window and process must still exist, since the close never went past the
    // engine. The Program destructor ends the program when the case returns.
    CHECK(::IsWindow(window));
    CHECK(program.Running());

    // Absent before the font change and present after it; the blocking send makes the order
    // certain.
    CHECK(!HasLine(logs.engine, "reload-fonts"));
    CHECK(::SendMessageTimeoutW(window, WM_FONTCHANGE, 0, 0, SMTO_BLOCK, kTimeoutMs, &result) != 0);
    CHECK(HasLine(logs.engine, "reload-fonts"));
}

// The native plug-ins answer the application's calls (made by the test
// engine after its first frame) and act on the real window.
void CasePlugins(const std::string &) {
    Prepare(96, Theme::Absent);
    struct Call {
        const char *channel;
        const char *method;
        const char *arguments;
        std::string expected;
        bool prefix = false;            // `expected` is how the reply starts
        const char *contains = nullptr; // and this must be in it
    };
    // Each reply is checked in full, or only by its start when prefix is set. contains adds a
    // substring the reply must also hold.
    const std::vector<Call> calls = {
        {"fenwa/window_manager", "ensureInitialized", "null", "ok null"},
        {"fenwa/window_manager", "waitUntilReadyToShow", "null", "ok null"},
        {"fenwa/window_manager", "isFullScreen", "null", "ok false"},
        {"fenwa/window_manager", "isMaximized", "null", "ok false"},
        {"fenwa/window_manager", "isMinimized", "null", "ok false"},
        {"fenwa/window_manager", "setSize", R"({"width":1040,"height":786,"devicePixelRatio":1.5})",
         "ok null"},
        {"fenwa/window_manager", "setResizable", R"({"isResizable":false})", "ok null"},
        {"fenwa/window_manager", "isResizable", "null", "ok false"},
        {"fenwa/window_manager", "setFullScreen", R"({"isFullScreen":true})", "ok null"},
        {"fenwa/window_manager", "isFullScreen", "null", "ok true"},
        {"fenwa/window_manager", "setFullScreen", R"({"isFullScreen":false})", "ok null"},
        {"fenwa/window_manager", "show", "null", "ok null"},
        {"fenwa/window_manager", "focus", "null", "ok null"},
        {"fenwa/window_manager", "setSize", R"({"width":0,"height":786})", "error bad-arguments",
         true},
        {"fenwa/window_manager", "setSize", R"({"width":"wide","height":786})",
         "error bad-arguments", true},
        {"fenwa/window_manager", "setFullScreen", "{}", "error bad-arguments", true},
        {"fenwa/window_manager", "frobnicate", "null", "not-implemented"},
        {"fenwa/url_launcher", "canLaunch", R"({"url":"https://www.korvane.example/"})", "ok true"},
        {"fenwa/url_launcher", "canLaunch", R"({"url":"mailto:help@korvane.example"})", "ok true"},
        {"fenwa/url_launcher", "launch", R"({"url":"file:///C:/windows/system32/notepad.exe"})",
         "ok false"},
        {"fenwa/url_launcher", "launch", R"({"url":"https://a.example/\" --new-window"})",
         "ok false"},
        {"fenwa/url_launcher", "launch", R"({"url":7})", "error bad-arguments", true},
        {"fenwa/url_launcher", "launch", "{", "error bad-arguments", true},
        {"fenwa/screen_info", "getPrimaryDisplay", "null", "ok {\"id\":", true, "\"primary\":true"},
        {"fenwa/screen_info", "getAllDisplays", "null", "ok [{\"id\":", true},
        {"fenwa/screen_info", "getCursorScreenPoint", "null", "ok {\"x\":", true},
        {"fenwa/none", "anything", "null", "no-handler"},
    };
    const std::wstring calls_file = GetPaths().logs_directory + L"\\plugins.calls";
    {
        // Opened in binary mode, so each line ends in a bare newline. The inner scope closes the
        // file before the program starts and reads it.
        std::ofstream out(calls_file.c_str(), std::ios::binary | std::ios::trunc);
        for (const Call &call : calls) {
            out << call.channel << '\t' << call.method << '\t' << call.arguments << '\n';
        }
    }
    const LogFiles logs = ApplySettings({.name = L"plugins", .calls_file = calls_file});
    Program program(GetPaths().stage_program, L"", GetPaths().probe_directory);
    HWND window = program.WaitForVisibleWindow();
    if (window == nullptr) {
        return;
    }
    // The engine makes the calls after its first frame and writes "calls-done" after the last one,
    // so replies are read only after that line appears.
    CHECK(WaitUntil([&] { return HasLine(logs.engine, "calls-done"); }));
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call &call = calls[i];
        check::Context context(std::string(call.channel) + " " + call.method + " " +
                               call.arguments);
        // Each reply is logged as "reply <index> <text>", where the index is the row's position in
        // this table.
        const std::string reply =
            LineStartingWith(logs.engine, "reply " + std::to_string(i) + " ").value_or("-");
        if (call.prefix) {
            CHECK_EQ(reply.substr(0, call.expected.size()), call.expected);
        } else {
            CHECK_EQ(reply, call.expected);
        }
        if (call.contains != nullptr) {
            CHECK(reply.find(call.contains) != std::string::npos);
        }
    }
    // 1040 × 786 logical pixels at a device pixel ratio of 1.5, back in
    // place after the round trip through full screen.
    CHECK_EQ(RectText(WindowRect(window)), std::string("10,10 1560x1179"));
    // After setResizable false, the style must lack the sizing frame and maximize box but keep the
    // caption.
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    CHECK((style & WS_THICKFRAME) == 0);
    CHECK((style & WS_MAXIMIZEBOX) == 0);
    CHECK((style & WS_CAPTION) == WS_CAPTION);
    CheckViewFillsClientArea(window, ViewFromLog(logs.engine));
    program.CloseAndExpectSuccess(window);
}

// The version resource, the icon and the manifest of the built program.
void CaseResources(const std::string &) {
    const std::wstring &program = GetPaths().stage_program;
    DWORD unused = 0;
    // The size is 0 when the file has no version resource. The buffer is then empty and the
    // following checks fail.
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &unused);
    CHECK(size > 0);
    std::vector<BYTE> data(size);
    CHECK(::GetFileVersionInfoW(program.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixed_size = 0;
    CHECK(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixed_size));
    if (fixed != nullptr) {
        // Each version DWORD holds two 16-bit parts, high part first: (1<<16)|0 is 1.0 and
        // (96<<16)|116 is 96.116, matching the "1.0.96+116" strings below.
        CHECK_EQ(fixed->dwFileVersionMS, DWORD{(1u << 16) | 0u});
        CHECK_EQ(fixed->dwFileVersionLS, DWORD{(96u << 16) | 116u});
        CHECK_EQ(fixed->dwProductVersionMS, DWORD{(1u << 16) | 0u});
        CHECK_EQ(fixed->dwProductVersionLS, DWORD{(96u << 16) | 116u});
    }

    const std::vector<std::pair<const wchar_t *, std::string>> strings = {
        {L"CompanyName", FENWA_EXPECTED_COMPANY_NAME},
        {L"FileDescription", "fenwa_3"},
        {L"FileVersion", "1.0.96+116"},
        {L"InternalName", "fenwa_3"},
        {L"OriginalFilename", "fenwa_3.exe"},
        {L"ProductName", "fenwa_3"},
        {L"ProductVersion", "1.0.96+116"},
    };
    for (const auto &[name, expected] : strings) {
        check::Context context(Utf16ToUtf8(name));
        // Every string is looked up in this one language and code-page block, and each must exist
        // there.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        CHECK(::VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void **>(&value),
                               &length));
        // A missing value prints as "-", so the failure shows what was expected.
        CHECK_EQ(value ? Utf16ToUtf8(value) : std::string("-"), expected);
    }

    // Loaded only as data and image resources, so none of the program's code runs while its
    // resources are read.
    HMODULE module = ::LoadLibraryExW(program.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    CHECK(module != nullptr);
    if (module == nullptr) {
        return;
    }
    // 101 is IDI_APP_ICON from the resource header.
    CHECK(::FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON) != nullptr);
    HRSRC manifest_resource = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(manifest_resource != nullptr);
    if (manifest_resource != nullptr) {
        const auto *bytes =
            static_cast<const char *>(::LockResource(::LoadResource(module, manifest_resource)));
        // The manifest's bytes are taken by the resource's size, not read as a null-terminated
        // string.
        const std::string manifest(bytes, ::SizeofResource(module, manifest_resource));
        const std::vector<std::string> required = {
            "level=\"asInvoker\"",
            ">PerMonitorV2</dpiAwareness>",
            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // Windows 10
            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // Windows 8.1
            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // Windows 8
            "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // Windows 7
        };
        for (const std::string &text : required) {
            check::Context context("manifest " + text);
            CHECK(manifest.find(text) != std::string::npos);
        }
    }
    ::FreeLibrary(module);
}

void BecomeDpiAware() {
    // Without this the system would scale the coordinates the probe reads.
    using SetContext = BOOL(WINAPI *)(HANDLE);
    // Looked up at run time, so the probe still loads where user32 lacks this function. When it is
    // missing or refuses, the probe falls back to system-wide DPI awareness.
    auto set_context = reinterpret_cast<SetContext>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (!set_context || !set_context(reinterpret_cast<HANDLE>(-4) /* per monitor v2 */)) {
        ::SetProcessDPIAware();
    }
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    // The first command-line argument picks one of these; the second is passed to the case.
    const std::map<std::string, void (*)(const std::string &)> cases = {
        {"window", CaseWindow},          {"dpi", CaseDpi},         {"arguments", CaseArguments},
        {"failures", CaseFailures},      {"theme", CaseTheme},     {"dpi-changed", CaseDpiChanged},
        {"engine-hook", CaseEngineHook}, {"plugins", CasePlugins}, {"resources", CaseResources},
    };
    // No argument gives an empty name, which is not in the map.
    const std::string name = argc > 1 ? Utf16ToUtf8(argv[1]) : "";
    const auto found = cases.find(name);
    if (found == cases.end()) {
        std::fprintf(stderr, "usage: runner_probe CASE [ARGUMENT]\n");
        // Exit code 2 marks wrong usage, distinct from 1 for failed checks and 0 for passing.
        return 2;
    }
    // Called before the case runs, so every coordinate it reads is unscaled.
    BecomeDpiAware();
    found->second(argc > 2 ? Utf16ToUtf8(argv[2]) : "");
    // Leave the shared prefix as the next case expects it.
    Prepare(96, Theme::Absent);
    // Prints the summary and returns 1 when any check failed.
    return check::Outcome(name.c_str());
}
