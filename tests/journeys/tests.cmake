# Journeys: the real host program fenwa_3 on a private X display, used from
# outside as a person uses it (accessibility tree and real input), each from
# a fresh data folder and against the real peers. Every tst_<what>.cpp here
# is the CTest test journey.<what>, labelled "journey".
#
# Each journey program has its own X display and its own loopback addresses:
#
#   test                  display  addresses
#   journey.demo          :81      127.0.0.200 (demonstration unit)
#   journey.local_setup   :82      127.0.0.201 (unit with two configurations)
#   journey.cloud         :83      127.0.0.203 (cloud REST API fake), 127.0.0.204 (its own broker
#                                  node; port mapper and distribution on 127.0.0.1:4583 and :25873)
#   journey.settings      :84      127.0.0.205 (demonstration unit)
#   journey.faults        :85      127.0.0.206 (demonstration unit, set up as a local one)
#   (all)                          127.0.0.209: nothing listens (the hosts a journey does not use)
#   journey_gallery       :86      127.0.0.208; bench_memory_soak :88, 127.0.0.214;
#   bench_report_to_screen (its own display) 127.0.0.215 and .216
file(GLOB journeys CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${journeys})
if(TARGET fenwa_3)
    add_library(journeysupport STATIC
        ${CMAKE_CURRENT_LIST_DIR}/journey.cpp ${CMAKE_CURRENT_LIST_DIR}/journey.h)
    target_link_libraries(journeysupport PUBLIC testsupport Qt6::Test)
    target_compile_definitions(journeysupport PUBLIC
        FENWA_JOURNEYS_DIR="${CMAKE_CURRENT_LIST_DIR}"
        FENWA_HOST_PROGRAM="$<TARGET_FILE:fenwa_3>")

    foreach(source IN LISTS journeys)
        get_filename_component(what ${source} NAME_WE)
        string(REGEX REPLACE "^tst_" "" what ${what})
        set(target tst_journey_${what})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE journeysupport)
        add_dependencies(${target} fenwa_3 fenwa_3_library)
        add_test(NAME journey.${what} COMMAND ${target})
        # The program draws on its X display, not offscreen.
        set_tests_properties(journey.${what} PROPERTIES
            TIMEOUT 240
            LABELS journey
            ENVIRONMENT "QT_LOGGING_RULES=*.debug=false")
    endforeach()
    # The gallery of scripts/screenshots.sh walks the same program: built
    # with the journeys, run by hand (its display :86, its unit 127.0.0.208).
    add_executable(journey_gallery ${CMAKE_CURRENT_LIST_DIR}/journey_gallery.cpp)
    target_link_libraries(journey_gallery PRIVATE journeysupport)
    add_dependencies(journey_gallery fenwa_3 fenwa_3_library)

    # The cloud journey restarts its broker, so it runs a node of its own
    # (broker.sh) rather than the shared one of the broker fixture.
    if(TARGET tst_journey_cloud)
        target_compile_definitions(tst_journey_cloud PRIVATE
            FENWA_BROKER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.sh"
            FENWA_JOURNEY_BROKER_DIR="${CMAKE_CURRENT_BINARY_DIR}/journeys/cloud_broker")
    endif()
endif()
