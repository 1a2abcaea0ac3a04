# The system theme is read over D-Bus (the desktop portal) where the build has
# QtDBus. Included from app/CMakeLists.txt after appcore.

if(NOT WIN32)
    find_package(Qt6 QUIET COMPONENTS DBus)
    if(TARGET Qt6::DBus)
        target_link_libraries(appcore PRIVATE Qt6::DBus)
        set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/system_theme_source.cpp APPEND
            PROPERTY COMPILE_DEFINITIONS FENWA_HAVE_QTDBUS)
    endif()
endif()

# The palette and style gadgets' meta-type data, so that the QML module can
# register them as value types (for tooling; QML reads them either way).
qt_extract_metatypes(appcore)
