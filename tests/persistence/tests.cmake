# The lock and crash tests start a second process that uses the store.
add_executable(store_helper ${CMAKE_CURRENT_LIST_DIR}/store_helper.cpp)
target_link_libraries(store_helper PRIVATE appcore)
target_include_directories(store_helper PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

foreach(name box_lock store_crash)
    set(source ${CMAKE_CURRENT_LIST_DIR}/tst_${name}.cpp)
    list(APPEND FENWA_CUSTOM_TESTS ${source})
    fenwa_add_test(${source} TIMEOUT 60)
    target_compile_definitions(${FENWA_LAST_TEST_TARGET} PRIVATE
        STORE_HELPER="$<TARGET_FILE:store_helper>")
    add_dependencies(${FENWA_LAST_TEST_TARGET} store_helper)
endforeach()
