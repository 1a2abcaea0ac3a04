# The QML layer's tests load QML through an engine; the layer's types
# register themselves from objects nothing refers to, hence the whole archive
# (the application library's insides, which hold every QML module).
file(GLOB ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${ui_tests})
foreach(source IN LISTS ui_tests)
    fenwa_add_test(${source} LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>" Qt6::Quick)
endforeach()
