# Include roots that keep the libraries' layering.
#
# The sources include each other as "utils/bloc.h", "protocol/src/...",
# "services/...", relative to app/. Handing a library the whole app/ folder
# as its include root would let it include any header above it. Instead each
# library gets a folder of its own under the build tree holding symbolic
# links to exactly the source folders (or single headers) it owns; a library
# sees its own root and the roots of the libraries it links, so that a
# header of a library above it is not found and the include fails to compile.
#
# fenwa_include_root(<name> <link>=<source> ...)
#   Makes ${CMAKE_BINARY_DIR}/include_roots/<name> with one symbolic link per
#   pair (<link> may have folders: "utils/bloc.h=/abs/app/utils/bloc.h") and
#   sets FENWA_INCLUDE_ROOT_<name> in the caller's scope. Links that an
#   earlier configure made and that are no longer listed are removed.

function(fenwa_include_root name)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
    set(manifest ${CMAKE_BINARY_DIR}/include_roots/${name}.links)
    set(links)
    foreach(entry IN LISTS ARGN)
        string(FIND "${entry}" "=" eq)
        if(eq LESS 1)
            message(FATAL_ERROR "fenwa_include_root(${name}): '${entry}' is not <link>=<source>")
        endif()
        string(SUBSTRING "${entry}" 0 ${eq} link)
        math(EXPR after "${eq} + 1")
        string(SUBSTRING "${entry}" ${after} -1 source)
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "fenwa_include_root(${name}): ${source} does not exist")
        endif()
        set(path ${root}/${link})
        if(IS_SYMLINK ${path})
            file(READ_SYMLINK ${path} current)
            if(NOT current STREQUAL source)
                file(REMOVE ${path})
            endif()
        endif()
        if(NOT IS_SYMLINK ${path})
            get_filename_component(parent ${path} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${source} ${path} SYMBOLIC)
        endif()
        list(APPEND links ${path})
    endforeach()
    if(EXISTS ${manifest})
        file(STRINGS ${manifest} previous)
        foreach(path IN LISTS previous)
            if(NOT path IN_LIST links AND IS_SYMLINK ${path})
                file(REMOVE ${path})
            endif()
        endforeach()
    endif()
    list(JOIN links "\n" text)
    file(WRITE ${manifest} "${text}\n")
    set(FENWA_INCLUDE_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()

# fenwa_include_root_files(<name> <prefix> <files>...)
#   As above, one link <prefix>/<file name> per file (for a folder whose
#   headers belong to more than one library, like app/utils).
function(fenwa_include_root_files name prefix)
    set(pairs)
    foreach(file IN LISTS ARGN)
        get_filename_component(base ${file} NAME)
        list(APPEND pairs "${prefix}/${base}=${file}")
    endforeach()
    fenwa_include_root(${name} ${pairs})
    set(FENWA_INCLUDE_ROOT_${name} ${FENWA_INCLUDE_ROOT_${name}} PARENT_SCOPE)
endfunction()
