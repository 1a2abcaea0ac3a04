#pragma once

// The application library as the host program sees it: loaded at run time
// from the program's own directory and used only through its C interface.

#include "engine_api.h"

#include <QString>

class EngineLibrary {
public:
    struct Functions {
#define FENWA_ENGINE_FUNCTION(name) decltype(&::name) name = nullptr;
#include "engine_functions.inc"
#undef FENWA_ENGINE_FUNCTION
    };

    // "libapp.so" in the directory of the running program, wherever it was
    // started from; empty when that directory cannot be found.
    static QString besideProgram();

    explicit EngineLibrary(QString path);

    // Loads the library once: every function must be there and the
    // interface version must match. It is never unloaded: the engine may
    // have threads and registrations that last until the process ends.
    bool load();
    const QString &errorString() const noexcept {
        return m_error;
    }
    const Functions &api() const noexcept {
        return m_functions;
    }

private:
    QString m_path;
    QString m_error;
    bool m_attempted = false;
    bool m_loaded = false;
    Functions m_functions;
};
