# The system theme source against a fake desktop portal on a private session
# bus; built where the build has QtDBus.
set(portal_test ${CMAKE_CURRENT_LIST_DIR}/tst_system_theme_portal.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${portal_test})
if(TARGET Qt6::DBus)
    add_executable(fake_portal ${CMAKE_CURRENT_LIST_DIR}/fake_portal.cpp)
    target_link_libraries(fake_portal PRIVATE Qt6::DBus)
    fenwa_add_test(${portal_test} LIBS Qt6::DBus)
    target_compile_definitions(${FENWA_LAST_TEST_TARGET} PRIVATE
        FAKE_PORTAL="$<TARGET_FILE:fake_portal>")
    add_dependencies(${FENWA_LAST_TEST_TARGET} fake_portal)
endif()
