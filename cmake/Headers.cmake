# selvane_headers(<target> [PUBLIC <header>...] [PRIVATE <header>...])
#
# Names the headers of a library, relative to the folder of the calling
# CMakeLists.txt, and gives the library an include folder of its own where each of
# them is found as "<folder>/<header>", the path written in the code. PUBLIC headers
# are seen by the library and by whatever links it, PRIVATE ones by the library alone
# (an INTERFACE library has only PUBLIC ones). Nothing else of the source tree is on
# any include path, so a header whose library a target does not link cannot be
# included: the layers are the link graph. A header may always include the others of
# its own folder by their plain names, since the compiler looks beside the file first.
#
# Each name in the include folder is a one-line header that includes the real one,
# so that edits need no new configure and the compilers' messages name the source.
function(selvane_headers target)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    get_target_property(type ${target} TYPE)
    foreach(scope PUBLIC PRIVATE)
        if(NOT ARG_${scope})
            continue()
        endif()
        string(TOLOWER ${scope} kind)
        set(root ${CMAKE_BINARY_DIR}/include/${target}/${kind})
        # A header taken off the list must stop being found in a build that exists.
        file(GLOB_RECURSE old RELATIVE ${root}/${folder} ${root}/*.h)
        list(REMOVE_ITEM old ${ARG_${scope}})
        foreach(header ${old})
            file(REMOVE ${root}/${folder}/${header})
        endforeach()
        foreach(header ${ARG_${scope}})
            set(source ${CMAKE_CURRENT_SOURCE_DIR}/${header})
            if(NOT EXISTS ${source})
                message(FATAL_ERROR "selvane_headers(${target}): no header ${folder}/${header}")
            endif()
            file(CONFIGURE OUTPUT ${root}/${folder}/${header}
                CONTENT "#include \"${source}\"  // IWYU pragma: export\n" @ONLY)
        endforeach()
        if(type STREQUAL "INTERFACE_LIBRARY")
            target_include_directories(${target} INTERFACE ${root})
        else()
            target_include_directories(${target} ${scope} ${root})
            target_sources(${target} PRIVATE ${ARG_${scope}})
        endif()
    endforeach()
endfunction()
