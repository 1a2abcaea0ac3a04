# The cloud connection runs against the shared test broker.
include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)

set(cloud_connection_test ${CMAKE_CURRENT_LIST_DIR}/tst_cloud_connection.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${cloud_connection_test})
fenwa_add_test(${cloud_connection_test} TIMEOUT 300)
fenwa_require_broker(${FENWA_LAST_TEST_NAME})
