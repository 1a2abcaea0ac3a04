#pragma once

// A system theme source a test sets: light, dark, or failing.

#include "theme/system_theme_source.h"

#include <stdexcept>

class FakeSystemTheme final : public SystemThemeSource {
public:
    enum Mode { light, dark, failing };

    explicit FakeSystemTheme(Mode mode = light)
        : mode(mode) {}

    bool isDarkMode() const override {
        ++asked;
        if (mode == failing)
            throw std::runtime_error("the system theme cannot be read");
        return mode == dark;
    }

    Mode mode;
    mutable int asked = 0;
};
