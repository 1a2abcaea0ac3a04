# The dashboard's state holder asks for installation codes through the QML
# layer's sheet bridge, so its test links the application's insides whole
# (their QML types register themselves from objects nothing refers to), in a
# program of its own so that the folder's other tests need none of that.
set(dashboard_bloc_test ${CMAKE_CURRENT_LIST_DIR}/tst_dashboard_bloc.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${dashboard_bloc_test})
fenwa_add_test(${dashboard_bloc_test} OWN_PROGRAM LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>")

# A refused cloud link runs against the shared test broker.
include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)
set(main_bloc_cloud_test ${CMAKE_CURRENT_LIST_DIR}/tst_main_bloc_cloud.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${main_bloc_cloud_test})
fenwa_add_test(${main_bloc_cloud_test} TIMEOUT 600)
fenwa_require_broker(${FENWA_LAST_TEST_NAME})
