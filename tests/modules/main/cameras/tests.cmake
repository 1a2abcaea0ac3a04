# The cameras' video cards over the list run in the QML module (linked whole:
# its types register themselves from objects nothing refers to), in a program
# of their own so that the folder's other tests need none of that; the cloud
# link runs against the shared test broker. The list's own tests need
# neither and are left to the glob.
include(${CMAKE_CURRENT_SOURCE_DIR}/peers/broker/broker.cmake)

set(camera_cards_test ${CMAKE_CURRENT_LIST_DIR}/tst_camera_cards.cpp)
set(cameras_cloud_test ${CMAKE_CURRENT_LIST_DIR}/tst_cameras_cloud.cpp)
list(APPEND FENWA_CUSTOM_TESTS ${camera_cards_test} ${cameras_cloud_test})
if(TARGET appmain)
    fenwa_add_test(${camera_cards_test} OWN_PROGRAM
                   LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,appmain>" Qt6::Quick)
endif()
fenwa_add_test(${cameras_cloud_test} TIMEOUT 300)
fenwa_require_broker(${FENWA_LAST_TEST_NAME})
