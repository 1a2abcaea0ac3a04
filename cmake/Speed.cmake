# Build speed: the linker and the precompiled Qt headers. Included from the
# top-level CMakeLists.txt; neither changes what the build produces.

# mold links the few dozen test programs, each with the static application
# libraries, several times faster than GNU ld. Where it is not installed the
# build falls back to the compiler's default linker.
option(FENWA_USE_MOLD "Link with mold where it is installed" ON)
if(FENWA_USE_MOLD AND NOT CMAKE_CROSSCOMPILING)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=mold" FENWA_HAVE_MOLD)
    if(FENWA_HAVE_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

# Precompiled headers: the Qt, QCoro and standard headers that nearly every
# file of a library includes, parsed once per library instead of once per
# file. The test programs reuse the test support library's.
option(FENWA_PRECOMPILED_HEADERS "Precompile the common Qt headers" ON)

# ccache caches a compilation that uses a precompiled header only when told
# that the header's time stamps and __DATE__/__TIME__ do not matter.
if(FENWA_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache"
   AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_SLOPPINESS")
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(FENWA_PCH_CORE
    <algorithm> <chrono> <functional> <memory> <optional> <utility> <variant>
    <QByteArray> <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QList> <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl>
    <qcoro/qcorotask.h>)
set(FENWA_PCH_GUI <QColor> <QtQml/qqmlregistration.h>)
set(FENWA_PCH_QUICK <QQmlEngine> <QQuickItem>)
set(FENWA_PCH_TEST <QSignalSpy> <QTemporaryDir> <QTest>)

# fenwa_precompile_headers(): called after the targets are defined.
function(fenwa_precompile_headers)
    if(NOT FENWA_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(vexo PRIVATE ${FENWA_PCH_CORE})
    # The fuzzing build has the protocol library alone.
    if(TARGET appcore)
        target_precompile_headers(appcore PRIVATE ${FENWA_PCH_CORE} ${FENWA_PCH_GUI})
    endif()
    foreach(library appui appwidgets appmain)
        if(TARGET ${library})
            target_precompile_headers(${library} PRIVATE
                ${FENWA_PCH_CORE} ${FENWA_PCH_GUI} ${FENWA_PCH_QUICK})
        endif()
    endforeach()
    if(TARGET testsupport)
        # With the registry that turns each test file's QTEST_*MAIN into an
        # entry of its folder's program (tests/CMakeLists.txt).
        target_precompile_headers(testsupport PRIVATE
            ${FENWA_PCH_CORE} ${FENWA_PCH_GUI} ${FENWA_PCH_TEST} ${FENWA_TEST_REGISTRY})
        get_property(programs GLOBAL PROPERTY FENWA_TEST_PROGRAMS)
        foreach(program IN LISTS programs)
            target_precompile_headers(${program} REUSE_FROM testsupport)
        endforeach()
    endif()
endfunction()
