# The C++ side of the shared widgets (state holders and the QML theme). Their
# QML files are already part of the module Fenwa; the C++ types join it here.
# Included from app/CMakeLists.txt after the application library.

file(GLOB_RECURSE FENWA_WIDGET_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
target_sources(appmain PRIVATE ${FENWA_WIDGET_SOURCES})

# The generated type registrations include each header by its bare name.
set(FENWA_WIDGET_HEADER_DIRS)
foreach(source IN LISTS FENWA_WIDGET_SOURCES)
    if(source MATCHES "\\.h$")
        get_filename_component(dir ${source} DIRECTORY)
        list(APPEND FENWA_WIDGET_HEADER_DIRS ${dir})
    endif()
endforeach()
list(REMOVE_DUPLICATES FENWA_WIDGET_HEADER_DIRS)
target_include_directories(appmain PRIVATE ${FENWA_WIDGET_HEADER_DIRS})
