# The tests of the application library's insides (engine, entry point,
# composition, root view) link them directly, whole: the QML module's types
# register themselves from objects nothing refers to.
file(GLOB main_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(source IN LISTS main_tests)
    list(APPEND FENWA_CUSTOM_TESTS ${source})
    fenwa_add_test(${source} LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>")
endforeach()
