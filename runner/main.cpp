#include <windows.h>

#include <objbase.h>

#include "engine_library.h"
#include "host_window.h"
#include "utils.h"

int APIENTRY wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous,
                      _In_ wchar_t *command_line, _In_ int show_command) {
    // A program started from a console writes its diagnostics there; under
    // a debugger it gets a console of its own.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        AttachDebugConsole();
    }

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The data directory is the one beside the program, wherever it was
    // started from.
    EngineProject project = EngineProject::FromDataDirectory(ProgramDirectory() + L"\\data");
    project.entrypoint_arguments = CommandLineArgumentsUtf8();

    HostWindow window(project);
    const Win32Window::Point origin{10, 10};
    const Win32Window::Size size{1280, 720};
    if (!window.OpenWindow(L"KORVANE BRELVO", origin, size)) {
        return EXIT_FAILURE;
    }
    window.SetQuitOnClose(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    return EXIT_SUCCESS;
}
