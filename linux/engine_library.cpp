/*
 * Finds the application library, opens it with dlopen, fills a Functions table with every symbol
 * named in engine_functions.inc and checks the interface version before the table is handed out.
 * besideProgram() gives the path, load() makes a single attempt and keeps its outcome, and
 * errorString() says why it failed.
 */
#include "engine_library.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString EngineLibrary::besideProgram() {
    // The program's own file, not the working directory nor a search path.
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    // /proc/self/exe is a link to the running executable; its target is empty when it cannot be
    // read.
    const QString target = program.symLinkTarget();
    if (target.isEmpty())
        return {};
    return QFileInfo(target).absoluteDir().filePath(QStringLiteral("libapp.so"));
}

EngineLibrary::EngineLibrary(QString path)
    : m_path(std::move(path)) {}

bool EngineLibrary::load() {
    // Later calls return the first outcome, a failure included, without trying again.
    if (m_attempted)
        return m_loaded;
    m_attempted = true;
    if (m_path.isEmpty() || !QFileInfo(m_path).isAbsolute()) {
        m_error = QStringLiteral("the application library's location is unknown");
        return false;
    }
    // RTLD_NOW resolves every symbol while loading, so an unresolved dependency fails here and not
    // at a later call; RTLD_LOCAL keeps the library's symbols out of global lookup.
    void *library = ::dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        m_error = QString::fromLocal8Bit(::dlerror());
        return false;
    }
    Functions functions;
    QStringList missing;
    // Gathers every absent name, so the error lists all of them and not just the first.
    auto resolve = [&](auto &function, const char *name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        if (function == nullptr)
            missing.append(QString::fromLatin1(name));
    };
#define FENWA_ENGINE_FUNCTION(name) resolve(functions.name, #name);
#include "engine_functions.inc"
#undef FENWA_ENGINE_FUNCTION
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("%1 lacks %2").arg(m_path, missing.join(QStringLiteral(", ")));
        return false;
    }
    // The version function is only called after every symbol resolved, so its pointer is not null
    // here.
    if (const int version = functions.fenwa_engine_abi_version();
        version != FENWA_ENGINE_ABI_VERSION) {
        m_error = QStringLiteral("%1 implements interface version %2, not %3")
                      .arg(m_path)
                      .arg(version)
                      .arg(FENWA_ENGINE_ABI_VERSION);
        return false;
    }
    // The table is stored only on full success, so after a failure api() holds null pointers.
    m_functions = functions;
    m_loaded = true;
    return true;
}
