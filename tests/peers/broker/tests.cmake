include(${CMAKE_CURRENT_LIST_DIR}/broker.cmake)

set(broker_self_test ${CMAKE_CURRENT_LIST_DIR}/tst_broker_peer.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${broker_self_test})
fenwa_add_test(${broker_self_test})
fenwa_require_broker(${FENWA_LAST_TEST_NAME})
