# Library boundaries: a header of a library above may not be included from
# below. Each probe is one generated source with one wrong-way include, built
# against the library it names (an object library outside `all`); its test
# builds it and passes only when the compiler stops at that include because
# the header is not found. The header must exist in the sources, so that a
# probe cannot pass on a misspelt name.

# fenwa_boundary_probe(<name> <library> <include as written> <header in app/>)
function(fenwa_boundary_probe name library include source)
    if(NOT TARGET ${library})
        return()
    endif()
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/app/${source})
        message(FATAL_ERROR "boundaries.${name}: app/${source} does not exist")
    endif()
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/boundaries/${name}.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${include}\"\n")
    add_library(boundary_${name} OBJECT EXCLUDE_FROM_ALL ${probe})
    target_link_libraries(boundary_${name} PRIVATE ${library})
    set_target_properties(boundary_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_test(NAME boundaries.${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target boundary_${name})
    string(REPLACE "." "\\." pattern "${include}: No such file or directory")
    # One build of the tree at a time.
    set_tests_properties(boundaries.${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "${pattern}"
        RESOURCE_LOCK fenwa_build_tree
        LABELS boundaries
        TIMEOUT 120)
endfunction()

# The foundation stands on Qt alone.
fenwa_boundary_probe(foundation_to_protocol foundation
    protocol/src/models/vexo_function.h protocol/src/models/vexo_function.h)
# The protocol library knows nothing of the application core, not even the
# core's half of app/utils.
fenwa_boundary_probe(protocol_to_appcore vexo
    services/toast_service.h services/toast_service.h)
fenwa_boundary_probe(protocol_to_appcore_utils vexo
    utils/device_type.h utils/device_type.h)
# The application core has no QML layer, widgets or composition root.
fenwa_boundary_probe(appcore_to_ui appcore ui/app_context.h ui/app_context.h)
fenwa_boundary_probe(appcore_to_main appcore main/composition.h main/composition.h)
# The QML layer is below the widgets.
fenwa_boundary_probe(ui_to_widgets appui video/video_card_state.h widgets/video/video_card_state.h)
# The widgets are below the composition root.
fenwa_boundary_probe(widgets_to_main appwidgets main/composition.h main/composition.h)
# A host program sees the C interface of the application library alone.
fenwa_boundary_probe(host_to_app fenwa_host composition.h main/composition.h)
