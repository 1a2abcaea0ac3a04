# ConnectionBloc over the cloud runs against the shared test broker.
include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)

set(connection_bloc_cloud_test ${CMAKE_CURRENT_LIST_DIR}/tst_connection_bloc_cloud.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${connection_bloc_cloud_test})
fenwa_add_test(${connection_bloc_cloud_test} TIMEOUT 300)
fenwa_require_broker(${FENWA_LAST_TEST_NAME})
