// Tells the application about the monitors: their rectangles in physical
// pixels and their scale factors.
#include <windows.h>

#include <string>
#include <vector>

#include "engine_library.h"
#include "plugins/native_plugin.h"
#include "utils.h"

namespace {

// Appends "position": {"x", "y"}, "size": {"width", "height"} of `r`.
void AppendRectangle(std::string &out, const char *position_name, const char *size_name,
                     const RECT &r) {
    // For {0,0,1920,1080} with "position" and "size" this appends
    // "position":{"x":0,"y":0},"size":{"width":1920,"height":1080}. The caller adds the braces and
    // commas around it.
    out += '"';
    out += position_name;
    out += "\":{\"x\":";
    out += std::to_string(r.left);
    out += ",\"y\":";
    out += std::to_string(r.top);
    out += "},\"";
    out += size_name;
    out += "\":{\"width\":";
    out += std::to_string(r.right - r.left);
    out += ",\"height\":";
    out += std::to_string(r.bottom - r.top);
    out += '}';
}

// Returns "null" when the monitor cannot be queried. The DPI is taken at the monitor's centre
// point, and scaleFactor is that DPI over 96, so 144 gives 1.500000, since std::to_string writes
// six decimals. The visible rectangle is the work area, rcWork.
std::string DisplayJson(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info)) {
        return "null";
    }
    const POINT center{(info.rcMonitor.left + info.rcMonitor.right) / 2,
                       (info.rcMonitor.top + info.rcMonitor.bottom) / 2};
    const unsigned int dpi = EngineLibrary::Instance().MonitorDpi(center);
    // The device name is quoted once and used for both id and name.
    const std::string name = JsonQuote(Utf16ToUtf8(info.szDevice));
    std::string out = "{\"id\":";
    out += name;
    out += ",\"name\":";
    out += name;
    out += ',';
    AppendRectangle(out, "position", "size", info.rcMonitor);
    out += ',';
    AppendRectangle(out, "visiblePosition", "visibleSize", info.rcWork);
    out += ",\"scaleFactor\":";
    out += std::to_string(dpi / 96.0);
    out += ",\"primary\":";
    out += (info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false";
    out += '}';
    return out;
}

class ScreenInfoPlugin : public NativePlugin {
public:
    void HandleMethodCall(const std::string &method, const JsonValue &,
                          MethodReply &reply) override {
        if (method == "getPrimaryDisplay") {
            // The primary monitor has its origin at (0,0) in screen coordinates, and
            // MONITOR_DEFAULTTOPRIMARY falls back to it in any case.
            reply.Success(DisplayJson(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
        } else if (method == "getAllDisplays") {
            std::vector<HMONITOR> monitors;
            ::EnumDisplayMonitors(
                nullptr, nullptr,
                [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
                    reinterpret_cast<std::vector<HMONITOR> *>(data)->push_back(monitor);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&monitors));
            std::string result = "[";
            for (size_t i = 0; i < monitors.size(); ++i) {
                if (i > 0) {
                    result += ',';
                }
                result += DisplayJson(monitors[i]);
            }
            result += ']';
            reply.Success(result);
        } else if (method == "getCursorScreenPoint") {
            // The cursor position is in screen coordinates, the same space as the display
            // rectangles.
            POINT cursor{};
            if (!::GetCursorPos(&cursor)) {
                reply.Error("unavailable", "the cursor position is not available");
                return;
            }
            std::string point = "{\"x\":";
            point += std::to_string(cursor.x);
            point += ",\"y\":";
            point += std::to_string(cursor.y);
            point += '}';
            reply.Success(point);
        } else {
            reply.NotImplemented();
        }
    }
};

} // namespace

void ScreenInfoPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar) {
    RegisterPlugin(registrar, "fenwa/screen_info", std::make_unique<ScreenInfoPlugin>());
}
