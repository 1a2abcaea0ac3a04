#pragma once

#include <string_view>

// Whether the application may hand `url` to the system to open: http and
// https addresses with a host, and mailto addresses, written only with the
// characters an encoded URL consists of (so nothing can be smuggled into
// the command line of the program that opens it).
bool IsLaunchableUrl(std::string_view url);
