/*
 * Helpers the runner uses around the engine: opening a console and pointing the C and C++ standard
 * streams at it, collecting the command-line arguments as UTF-8, strict UTF-16 to UTF-8
 * conversion, and finding the executable's directory. CommandLineArgumentsUtf8 converts through
 * Utf16ToUtf8, so an argument with invalid UTF-16 arrives as an empty string rather than being
 * dropped.
 */
#include "utils.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

#include "engine_library.h"

void AttachDebugConsole() {
    // AllocConsole fails when the process already has a console, and then the streams are left as
    // they are.
    if (!::AllocConsole()) {
        return;
    }
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    // Re-links the C++ standard streams to the reopened C streams.
    std::ios::sync_with_stdio();
    // Called only after the redirection, so the engine library resyncs against the console's
    // streams.
    EngineLibrary::Instance().ResyncOutputStreams();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    int count = 0;
    wchar_t **arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    std::vector<std::string> result;
    // The first element is the program itself; the application never sees it.
    for (int i = 1; i < count; ++i) {
        result.push_back(Utf16ToUtf8(arguments[i]));
    }
    ::LocalFree(arguments);
    return result;
}

std::string Utf16ToUtf8(const wchar_t *text) {
    if (text == nullptr) {
        return {};
    }
    // -1: the length includes the terminating NUL, which is cut off below.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0,
                                             nullptr, nullptr);
    // Zero means failure, which WC_ERR_INVALID_CHARS makes of a lone surrogate; one means only the
    // NUL, from an empty input.
    if (length <= 1) {
        return {};
    }
    std::string result(static_cast<size_t>(length), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1,
                                              result.data(), length, nullptr, nullptr);
    if (written != length) {
        return {};
    }
    result.resize(static_cast<size_t>(length - 1));
    return result;
}

std::wstring ProgramDirectory() {
    // GetModuleFileNameW truncates silently; grow until the path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Starting from MAX_PATH the buffer doubles, 260, 520 and on up to 33280; a path still
        // truncated at that size gives the empty text.
        if (path.size() >= 32768) {
            return {};
        }
        path.resize(path.size() * 2);
    }
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}
