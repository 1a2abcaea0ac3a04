# The foundation under both the protocol library (vexo) and the application
# core: the state-holder base, the guarded zone, printable errors and the
# logging categories. QtCore and QCoro only; it includes nothing of the
# application. Its include root holds these headers alone (as "utils/...").
# Included from app/CMakeLists.txt, and by the fuzzing build before vexo.

include(${CMAKE_SOURCE_DIR}/cmake/IncludeRoots.cmake)

set(FENWA_FOUNDATION_HEADERS
    ${CMAKE_CURRENT_LIST_DIR}/bloc.h
    ${CMAKE_CURRENT_LIST_DIR}/guarded.h
    ${CMAKE_CURRENT_LIST_DIR}/log_categories.h
    ${CMAKE_CURRENT_LIST_DIR}/printable_error.h)
add_library(foundation STATIC ${FENWA_FOUNDATION_HEADERS}
                              ${CMAKE_CURRENT_LIST_DIR}/log_categories.cpp)
fenwa_include_root_files(foundation utils ${FENWA_FOUNDATION_HEADERS})
target_include_directories(foundation PUBLIC ${FENWA_INCLUDE_ROOT_foundation})
target_link_libraries(foundation PUBLIC Qt6::Core QCoro6::Core)
fenwa_qt_strict(foundation)
