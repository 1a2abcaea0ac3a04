# The QML layer, below the shared widgets and the composition root: the
# context every screen reads (AppContext), the theme, the navigator, the
# typed adaptors of the state holders, the function list models and the
# bridge that hands sheet requests to QML. Its C++ types form the QML module
# Fenwa.Ui, which the module Fenwa imports; its include root is this
# directory alone, so that nothing here can reach the widgets or app/main.
# Included from app/CMakeLists.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick)

# The state gadgets of the protocol library, so that this module can
# register them for QML (appcore's are extracted in theme/theme.cmake).
qt_extract_metatypes(vexo)

file(GLOB FENWA_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/*.h)
add_library(appui STATIC)
qt_add_qml_module(appui
    URI Fenwa.Ui
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Fenwa/Ui
    DEPENDENCIES QtQuick
    SOURCES ${FENWA_UI_SOURCES})
target_include_directories(appui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(appui PUBLIC appcore Qt6::Qml Qt6::Quick)
set_target_properties(appui PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
