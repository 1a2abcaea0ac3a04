# The application library `app`: a shared library that exports the C
# interface of main/engine_api.h and nothing else. Everything behind it lives
# in the static library `appmain` (the engine, the entry point, the
# composition and the QML module Fenwa with the root view, the screens and
# the widgets' QML files), which the tests link directly. It stands on the
# widgets (appwidgets) and the QML layer (appui), whose C++ types are the
# modules Fenwa.Widgets and Fenwa.Ui that Fenwa imports. Included from
# app/CMakeLists.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Quick QuickControls2 Multimedia)

file(GLOB APPMAIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/main/*.cpp
                                            ${CMAKE_CURRENT_SOURCE_DIR}/main/*.h)
list(REMOVE_ITEM APPMAIN_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main/engine_api.cpp)
add_library(appmain STATIC ${APPMAIN_SOURCES})
# Whole: the QML types of the layers below register themselves from objects
# nothing refers to.
target_link_libraries(appmain PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,appwidgets>" appcore Qt6::Qml
                                     Qt6::Quick Qt6::QuickControls2 Qt6::Svg Qt6::Multimedia)
# Its include root holds main/ alone (as "main/..."); inside, its own
# headers are found by their bare names too.
fenwa_include_root(appmain main=${CMAKE_CURRENT_SOURCE_DIR}/main)
target_include_directories(appmain PUBLIC ${FENWA_INCLUDE_ROOT_appmain}
                                   PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/main)
# Its moc needs no other target built first.
set_target_properties(appmain PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)

# The QML module: the root view's files and every screen and widget file of
# the application, as types of `import Fenwa`.
file(GLOB_RECURSE APP_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/main/qml/*.qml
    ${CMAKE_CURRENT_SOURCE_DIR}/modules/*.qml
    ${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.qml)
qt_add_qml_module(appmain
    URI Fenwa
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Fenwa
    DEPENDENCIES QtQuick Fenwa.Ui Fenwa.Widgets
    IMPORTS Fenwa.Ui Fenwa.Widgets
    QML_FILES ${APP_QML_FILES})

# The application font, from Debian's fonts-roboto-unhinted, and its licence.
set(FENWA_ROBOTO_DIR /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
find_file(FENWA_ROBOTO_LICENSE copyright PATHS /usr/share/doc/fonts-roboto-unhinted
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "Licence of the Roboto font (Debian: fonts-roboto-unhinted)" REQUIRED)
set(font_files)
foreach(face Light Regular Medium Bold)
    set(file ${FENWA_ROBOTO_DIR}/Roboto-${face}.ttf)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing (Debian: fonts-roboto-unhinted)")
    endif()
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS fonts/Roboto-${face}.ttf)
    list(APPEND font_files ${file})
endforeach()
set_source_files_properties(${FENWA_ROBOTO_LICENSE} PROPERTIES QT_RESOURCE_ALIAS licenses/roboto.txt)
qt_add_resources(appmain fenwa_application_font
    PREFIX /fenwa
    FILES ${font_files} ${FENWA_ROBOTO_LICENSE})

add_library(app SHARED ${CMAKE_CURRENT_SOURCE_DIR}/main/engine_api.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/main/engine_api.h)
# Whole: the QML types register themselves from objects nothing refers to.
target_link_libraries(app PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>")
# A host program sees the C interface and nothing else of the application.
fenwa_include_root(engine_api engine_api.h=${CMAKE_CURRENT_SOURCE_DIR}/main/engine_api.h)
target_include_directories(app PUBLIC ${FENWA_INCLUDE_ROOT_engine_api})
set_target_properties(app PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # What the static libraries and resources inside define stays inside.
    set(app_exports ${CMAKE_CURRENT_SOURCE_DIR}/main/app.map)
    target_link_options(app PRIVATE "LINKER:--version-script=${app_exports}")
    set_property(TARGET app APPEND PROPERTY LINK_DEPENDS ${app_exports})
endif()
