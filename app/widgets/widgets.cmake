# The shared widgets: their QML files belong to the module Fenwa (with the
# screens, see main/app_main.cmake); their C++ types are the QML module
# Fenwa.Widgets, which Fenwa imports. The include root is this directory, so
# a widget reaches the QML layer (appui) and the application core but never
# app/main. Included from app/CMakeLists.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Quick Multimedia Svg)

file(GLOB_RECURSE FENWA_WIDGET_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
add_library(appwidgets STATIC)
qt_add_qml_module(appwidgets
    URI Fenwa.Widgets
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Fenwa/Widgets
    DEPENDENCIES QtQuick Fenwa.Ui
    SOURCES ${FENWA_WIDGET_SOURCES})
target_include_directories(appwidgets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# Whole, wherever it is linked: its QML types register themselves from
# objects nothing refers to.
target_link_libraries(appwidgets PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,appui>" Qt6::Quick Qt6::Svg
                                        Qt6::Multimedia)
set_target_properties(appwidgets PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)

# The generated type registrations include each header by its bare name.
set(FENWA_WIDGET_HEADER_DIRS)
foreach(source IN LISTS FENWA_WIDGET_SOURCES)
    if(source MATCHES "\\.h$")
        get_filename_component(dir ${source} DIRECTORY)
        list(APPEND FENWA_WIDGET_HEADER_DIRS ${dir})
    endif()
endforeach()
list(REMOVE_DUPLICATES FENWA_WIDGET_HEADER_DIRS)
target_include_directories(appwidgets PRIVATE ${FENWA_WIDGET_HEADER_DIRS})
