// Replaces the system's dwmapi.dll for the program under test (a per-program
// override in the test's wine prefix) and records the window attributes the
// program sets, one "attribute value window" line each, in the file that
// FENWA_TEST_DWM_LOG names.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    wchar_t path[1024];
    const DWORD length = ::GetEnvironmentVariableW(L"FENWA_TEST_DWM_LOG", path, 1024);
    if (length == 0 || length >= 1024) {
        return S_OK;
    }
    if (FILE *file = _wfopen(path, L"ab")) {
        const unsigned long number =
            (value && size == sizeof(DWORD)) ? *static_cast<const DWORD *>(value) : 0xFFFFFFFFul;
        std::fprintf(file, "%lu %lu %llx\n", static_cast<unsigned long>(attribute), number,
                     static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
        std::fclose(file);
    }
    return S_OK;
}
