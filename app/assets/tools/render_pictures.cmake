# Draws the pictures named in MAPPING (pictures.tsv) into BUNDLE_DIR from the
# SVG icons of SOURCE_DIR: each icon is recoloured, set on its background and
# rendered by RSVG (rsvg-convert); an entry with several icons becomes an
# endlessly looping GIF of those frames, put together by CONVERT (ImageMagick).
# Run with cmake -P at build time; WORK_DIR holds the intermediate files.
file(STRINGS ${MAPPING} lines ENCODING UTF-8)
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    string(REPLACE ";" "," line "${line}")
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 asset)
    list(GET fields 1 icons)
    list(GET fields 2 colour)
    list(GET fields 3 background)
    list(GET fields 4 size)
    string(REPLACE "+" ";" icons "${icons}")
    get_filename_component(name ${asset} NAME_WE)

    set(frames)
    foreach(icon IN LISTS icons)
        file(READ ${SOURCE_DIR}/${icon}.svg svg)
        # The icon's shapes, without its own <svg> element.
        string(REGEX REPLACE "^.*<svg[^>]*>" "" shapes "${svg}")
        string(REGEX REPLACE "</svg>.*$" "" shapes "${shapes}")
        if(background STREQUAL "-")
            set(backdrop "")
            set(placement "")
        else()
            # On a background the glyph keeps a margin of a fifth on each side.
            set(backdrop "<rect width=\"16\" height=\"16\" fill=\"${background}\"/>")
            set(placement " transform=\"translate(3.2 3.2) scale(0.6)\"")
        endif()
        set(frame ${WORK_DIR}/${name}-${icon})
        file(WRITE ${frame}.svg
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${size}\" height=\"${size}\" viewBox=\"0 0 16 16\">"
            "${backdrop}<g fill=\"${colour}\"${placement}>${shapes}</g></svg>\n")
        execute_process(
            COMMAND ${RSVG} --width ${size} --height ${size} --output ${frame}.png ${frame}.svg
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "rsvg-convert could not draw ${frame}.svg")
        endif()
        list(APPEND frames ${frame}.png)
    endforeach()

    set(output ${BUNDLE_DIR}/${asset})
    get_filename_component(output_dir ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${output_dir})
    if(asset MATCHES "\\.gif$")
        execute_process(
            COMMAND ${CONVERT} -delay 70 -loop 0 ${frames} ${output}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "convert could not make ${output}")
        endif()
    else()
        list(LENGTH frames count)
        if(NOT count EQUAL 1)
            message(FATAL_ERROR "pictures.tsv: ${asset} is not a GIF, so it takes one icon")
        endif()
        file(COPY_FILE ${frames} ${output})
    endif()
endforeach()
