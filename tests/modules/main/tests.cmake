# The dashboard's state holder asks for installation codes through the QML
# layer's sheet bridge, so its test links the application's insides whole
# (their QML types register themselves from objects nothing refers to).
set(dashboard_bloc_test ${CMAKE_CURRENT_LIST_DIR}/tst_dashboard_bloc.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${dashboard_bloc_test})
fenwa_add_test(${dashboard_bloc_test} LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>")
