# The test broker: one private RabbitMQ node (broker.sh) shared by every broker test of a
# run, as the CTest fixture "broker". A tests.cmake whose tests need it includes this file
# and calls fenwa_require_broker(<test name>) after adding the test:
#
#   include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)
#   fenwa_require_broker(${FENWA_LAST_TEST_NAME})
#
# The test then runs after peers.broker.start, never beside another broker test, with
# FENWA_BROKER_INFO naming the broker.json that testsupport::BrokerInfo::load() reads.
include_guard(GLOBAL)

set(FENWA_TEST_BROKER_HOST 127.0.0.1 CACHE STRING
    "Loopback address of the test broker; build trees that run their tests at the same time need different ones")
set(FENWA_BROKER_DIR ${CMAKE_BINARY_DIR}/tests/peers/broker)
set(FENWA_BROKER_INFO ${FENWA_BROKER_DIR}/broker.json)

add_test(NAME peers.broker.start
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/broker.sh start ${FENWA_BROKER_DIR} ${FENWA_TEST_BROKER_HOST})
set_tests_properties(peers.broker.start PROPERTIES
    FIXTURES_SETUP broker TIMEOUT 120 LABELS broker)
# The cleanup runs after the last broker test, also when tests failed.
add_test(NAME peers.broker.stop
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/broker.sh stop ${FENWA_BROKER_DIR})
set_tests_properties(peers.broker.stop PROPERTIES
    FIXTURES_CLEANUP broker TIMEOUT 60 LABELS broker)

# For test programs run by hand, outside CTest.
target_compile_definitions(testsupport PUBLIC FENWA_BROKER_INFO_FILE="${FENWA_BROKER_INFO}")

function(fenwa_require_broker test_name)
    set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED broker RESOURCE_LOCK broker)
    set_property(TEST ${test_name} APPEND PROPERTY
        ENVIRONMENT "FENWA_BROKER_INFO=${FENWA_BROKER_INFO}")
    set_property(TEST ${test_name} APPEND PROPERTY LABELS broker)
endfunction()
