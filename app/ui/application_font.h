#pragma once

// The font the screens are drawn with, bundled with the application so that
// they look the same on every machine (Roboto, Apache License 2.0; its
// licence text is a resource too, for the about screen).

namespace applicationfont {

inline constexpr char family[] = "Roboto";
inline constexpr char licencePath[] = ":/fenwa/licenses/roboto.txt";

// Registers the bundled faces (once per process) and makes the family the
// application's font. False when a face could not be loaded.
bool install();

} // namespace applicationfont
