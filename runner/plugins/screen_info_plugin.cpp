// Tells the application about the monitors: their rectangles in physical
// pixels and their scale factors.
#include <windows.h>

#include <string>
#include <vector>

#include "engine_library.h"
#include "plugins/native_plugin.h"
#include "utils.h"

namespace {

std::string Rectangle(const char* position_name, const char* size_name, const RECT& r)
{
    return std::string("\"") + position_name + "\":{\"x\":" + std::to_string(r.left) +
           ",\"y\":" + std::to_string(r.top) + "},\"" + size_name +
           "\":{\"width\":" + std::to_string(r.right - r.left) +
           ",\"height\":" + std::to_string(r.bottom - r.top) + "}";
}

std::string DisplayJson(HMONITOR monitor)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info)) {
        return "null";
    }
    const POINT center{(info.rcMonitor.left + info.rcMonitor.right) / 2,
                       (info.rcMonitor.top + info.rcMonitor.bottom) / 2};
    const unsigned int dpi = EngineLibrary::Instance().MonitorDpi(center);
    const std::string name = JsonQuote(Utf16ToUtf8(info.szDevice));
    return "{\"id\":" + name + ",\"name\":" + name + "," +
           Rectangle("position", "size", info.rcMonitor) + "," +
           Rectangle("visiblePosition", "visibleSize", info.rcWork) +
           ",\"scaleFactor\":" + std::to_string(dpi / 96.0) +
           ",\"primary\":" + ((info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false") + "}";
}

class ScreenInfoPlugin : public NativePlugin {
public:
    void HandleMethodCall(const std::string& method, const JsonValue&, MethodReply& reply) override
    {
        if (method == "getPrimaryDisplay") {
            reply.Success(DisplayJson(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)));
        } else if (method == "getAllDisplays") {
            std::vector<HMONITOR> monitors;
            ::EnumDisplayMonitors(
                nullptr, nullptr,
                [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
                    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&monitors));
            std::string result = "[";
            for (size_t i = 0; i < monitors.size(); ++i) {
                result += (i ? "," : "") + DisplayJson(monitors[i]);
            }
            reply.Success(result + "]");
        } else if (method == "getCursorScreenPoint") {
            POINT cursor{};
            if (!::GetCursorPos(&cursor)) {
                reply.Error("unavailable", "the cursor position is not available");
                return;
            }
            reply.Success("{\"x\":" + std::to_string(cursor.x) +
                          ",\"y\":" + std::to_string(cursor.y) + "}");
        } else {
            reply.NotImplemented();
        }
    }
};

} // namespace

void ScreenInfoPluginRegisterWithRegistrar(FenwaPluginRegistrar* registrar)
{
    RegisterPlugin(registrar, "fenwa/screen_info", std::make_unique<ScreenInfoPlugin>());
}
