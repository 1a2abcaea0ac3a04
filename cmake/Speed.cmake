# Build speed: the linker and the precompiled Qt headers. Included from the
# top-level CMakeLists.txt; neither changes what the build produces.

# mold links the few dozen test programs, each with the static application
# libraries, several times faster than GNU ld. Where it is not installed the
# build falls back to the compiler's default linker.
option(FENWA_USE_MOLD "Link with mold where it is installed" ON)
if(FENWA_USE_MOLD AND NOT CMAKE_CROSSCOMPILING)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=mold" FENWA_HAVE_MOLD)
    if(FENWA_HAVE_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()
