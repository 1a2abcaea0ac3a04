// Small helpers of the Windows program: console, command line, text
// conversion, where the program's files are.
#pragma once

#include <string>
#include <vector>

// Opens a console for a program started under a debugger and points the
// standard streams at it.
void AttachDebugConsole();

// The command line's arguments without the program name, each as UTF-8.
std::vector<std::string> CommandLineArgumentsUtf8();

// Strict UTF-16 to UTF-8: an absent text or invalid UTF-16 (a lone surrogate)
// gives the empty text rather than a text with replacement characters.
std::string Utf16ToUtf8(const wchar_t *text);

// The directory the program's executable lives in, without a trailing
// separator; empty when the system cannot tell.
std::wstring ProgramDirectory();
