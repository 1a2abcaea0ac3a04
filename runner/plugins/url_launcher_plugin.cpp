// Opens web and mail addresses in the user's browser or mail program.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "plugins/native_plugin.h"
#include "plugins/url_launcher.h"

namespace {

// Letters and digits, plus the URL reserved and unreserved marks and '%'. Spaces, double quotes,
// backslashes, angle brackets and every byte from 0x80 up are refused.
bool IsUrlCharacter(unsigned char c) {
    if (std::isalnum(c)) {
        return true;
    }
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

// Widens byte by byte, which is exact only for ASCII input.
std::wstring Widen(const std::string &ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

class UrlLauncherPlugin : public NativePlugin {
public:
    // An unlaunchable URL answers false for both methods rather than an error. Only launch reaches
    // the shell, where a result above 32 means success by the ShellExecuteW convention.
    void HandleMethodCall(const std::string &method, const JsonValue &arguments,
                          MethodReply &reply) override {
        if (method != "canLaunch" && method != "launch") {
            reply.NotImplemented();
            return;
        }
        const std::string *url = arguments["url"].AsString();
        if (url == nullptr) {
            reply.Error("bad-arguments", "a text \"url\" is required");
            return;
        }
        if (!IsLaunchableUrl(*url)) {
            reply.Success("false");
            return;
        }
        if (method == "canLaunch") {
            reply.Success("true");
            return;
        }
        // IsLaunchableUrl admits ASCII only, so widening is exact.
        const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(
            nullptr, L"open", Widen(*url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        reply.Success(result > 32 ? "true" : "false");
    }
};

} // namespace

bool IsLaunchableUrl(std::string_view url) {
    if (!std::all_of(url.begin(), url.end(),
                     [](char c) { return IsUrlCharacter(static_cast<unsigned char>(c)); })) {
        return false;
    }
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // An authority with a host: "//" and then something before any path.
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/' && rest[2] != '?' &&
               rest[2] != '#';
    }
    if (scheme == "mailto") {
        return !rest.empty();
    }
    return false;
}

void UrlLauncherPluginRegisterWithRegistrar(FenwaPluginRegistrar *registrar) {
    RegisterPlugin(registrar, "fenwa/url_launcher", std::make_unique<UrlLauncherPlugin>());
}
