# The Linux host program's tests: its plug-ins and loader against the real
# application library, and the real program started offscreen.
if(TARGET fenwa_3)
    file(GLOB linux_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
    foreach(source IN LISTS linux_tests)
        list(APPEND FENWA_CUSTOM_TESTS ${source})
        fenwa_add_test(${source} LIBS fenwa_host)
        target_compile_definitions(${FENWA_LAST_TEST_TARGET} PRIVATE
            FENWA_APP_LIBRARY="$<TARGET_FILE:app>"
            FENWA_HOST_PROGRAM="$<TARGET_FILE:fenwa_3>")
        add_dependencies(${FENWA_LAST_TEST_TARGET} fenwa_3 fenwa_3_library)
    endforeach()
    # Every setup flow, in two palettes, each in a client of its own.
    set_tests_properties(linux.setup_flows PROPERTIES TIMEOUT 400)
    # The shell switches to a cloud location on the shared test broker.
    include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)
    fenwa_require_broker(linux.host_cards)
endif()
