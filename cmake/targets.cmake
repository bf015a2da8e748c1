# The few kinds of target that the tree is made of. Sources are found by folder: a new file needs no build change.

# Adds every folder below `parent` that has a build file.
function(holventa_add_subfolders parent)
    file(GLOB build_files CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(build_file IN LISTS build_files)
        cmake_path(GET build_file PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# holventa_precompile(<kind> HEADERS ... LINKS ...): one precompiled header that all targets of a kind share.
function(holventa_precompile kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    set(source ${PROJECT_BINARY_DIR}/precompiled.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(precompiled_${kind} OBJECT ${source})
    target_link_libraries(precompiled_${kind} PUBLIC ${ARG_LINKS})
    target_precompile_headers(precompiled_${kind} PRIVATE ${ARG_HEADERS}
        <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ranges> <set> <span> <variant> <vector>)
endfunction()

# holventa_library(<name> [WIDGETS] FOLDERS ... [LINKS ...]): the sources in and below the folders, but for main.cpp.
# Only a library marked WIDGETS can include Qt's widgets.
function(holventa_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "FOLDERS;LINKS" ${ARGN})
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM precompiled_widgets)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Core)
        target_precompile_headers(${name} REUSE_FROM precompiled_core)
    endif()
endfunction()

# holventa_program(<name>): the executable of the current folder, and the library <name>_screens that tests link.
# The rooms are separate libraries, so that rules cannot reach the database and stores cannot reach a widget.
function(holventa_program name)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/screens)
        holventa_library(${name}_rules FOLDERS rules LINKS common_rules)
        holventa_library(${name}_store FOLDERS store LINKS ${name}_rules common_store)
        holventa_library(${name}_screens WIDGETS FOLDERS screens reports LINKS ${name}_store common_screens)
    else()
        holventa_library(${name}_screens WIDGETS FOLDERS . LINKS common_screens)
    endif()
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_screens)
    target_precompile_headers(${name} REUSE_FROM precompiled_widgets)
    install(TARGETS ${name} DESTINATION ${HOLVENTA_PROGRAM_DESTINATION})
    set_property(GLOBAL APPEND PROPERTY HOLVENTA_PROGRAMS ${name})
endfunction()
