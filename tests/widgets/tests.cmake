# The widgets live in the application's QML module, in appmain; their types
# register themselves from objects nothing refers to, hence the whole archive.
file(GLOB widget_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${widget_tests})
if(TARGET appmain)
    foreach(source IN LISTS widget_tests)
        fenwa_add_test(${source} LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>" Qt6::Quick)
    endforeach()
endif()
