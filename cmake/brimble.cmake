# Helpers that build the suite's programs and resource libraries from their sources and .rc scripts.

# add_brimble_program(NAME SOURCES src... RC script.rc [COMMON music frame] [ART art_target...])
# A program of the suite: its sources, its resources compiled from the .rc script and embedded
# in the program file, and the shared services it is built with.
function(add_brimble_program name)
    cmake_parse_arguments(ARG "" "RC" "SOURCES;COMMON;ART;RC_INCLUDE" ${ARGN})
    set(sources ${ARG_SOURCES})
    foreach(part ${ARG_COMMON})
        list(APPEND sources ${PROJECT_SOURCE_DIR}/common/${part}.cpp)
    endforeach()
    if(BRIMBLE_WINDOWS)
        brimble_windows_program(${name} "${sources}" "${ARG_RC}" "${ARG_ART}" "${ARG_RC_INCLUDE}")
        return()
    endif()
    if(ARG_RC)
        brimble_compile_resources(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}.res ${ARG_RC}
            ART ${ARG_ART} RC_INCLUDE ${ARG_RC_INCLUDE})
        set(asm ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.S)
        file(WRITE ${asm}
            "    .section .rodata\n"
            "    .balign 16\n"
            "    .global brimble_program_resources\n"
            "brimble_program_resources:\n"
            "    .incbin \"${CMAKE_CURRENT_BINARY_DIR}/${name}.res\"\n"
            "    .global brimble_program_resources_end\n"
            "brimble_program_resources_end:\n"
            "    .section .note.GNU-stack,\"\",@progbits\n")
        set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
        list(APPEND sources ${asm} ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIMBLE_SUITE_DIR})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -Wno-unused-parameter)
    target_link_libraries(${name} PRIVATE runtime_entry brimble_runtime)
endfunction()

# add_brimble_library(FILE RC script.rc [ART art_target...])
# A resource-only library of the suite ("numres.dll"), written into the suite folder.
function(add_brimble_library file)
    cmake_parse_arguments(ARG "" "RC" "ART;RC_INCLUDE" ${ARGN})
    string(MAKE_C_IDENTIFIER "lib_${file}" target)
    if(BRIMBLE_WINDOWS)
        brimble_windows_library(${target} ${file} ${ARG_RC} "${ARG_ART}" "${ARG_RC_INCLUDE}")
        return()
    endif()
    brimble_compile_resources(${target} ${BRIMBLE_SUITE_DIR}/${file} ${ARG_RC}
        LIBRARY ART ${ARG_ART} RC_INCLUDE ${ARG_RC_INCLUDE})
    add_custom_target(${target} ALL DEPENDS ${BRIMBLE_SUITE_DIR}/${file})
endfunction()

# Runs the resource compiler on one script. Pictures and sounds named in it are looked up in the
# script's folder, the art folders of the ART targets and RC_INCLUDE.
function(brimble_compile_resources name output script)
    cmake_parse_arguments(ARG "LIBRARY" "" "ART;RC_INCLUDE" ${ARGN})
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(script_dir ${script} DIRECTORY)
    set(includes -I ${script_dir} -I ${PROJECT_SOURCE_DIR}/common)
    foreach(art ${ARG_ART})
        string(REGEX REPLACE "^art_" "" art_name ${art})
        list(APPEND includes -I ${BRIMBLE_ART_DIR}/${art_name})
    endforeach()
    foreach(dir ${ARG_RC_INCLUDE})
        list(APPEND includes -I ${dir})
    endforeach()
    set(kind)
    if(ARG_LIBRARY)
        set(kind --library)
    endif()
    # The depfile stays in the build tree, so the suite folder holds only what the suite needs.
    get_filename_component(output_name ${output} NAME)
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${output_name}.d)
    add_custom_command(
        OUTPUT ${output}
        COMMAND brimble-rc ${kind} ${includes} --depfile ${depfile} -o ${output} ${script}
        DEPENDS brimble-rc ${script} ${ARG_ART}
        DEPFILE ${depfile}
        COMMENT "Compiling resources ${script}"
        VERBATIM)
endfunction()

# The Windows build: windres compiles the same scripts into the program file, and a resource-only
# library is a DLL without code or entry point.
function(brimble_rc_include_flags out script art rc_include)
    get_filename_component(script_dir ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_dir} DIRECTORY)
    set(flags "-I${script_dir}" "-I${PROJECT_SOURCE_DIR}/common")
    foreach(target ${art})
        string(REGEX REPLACE "^art_" "" art_name ${target})
        list(APPEND flags "-I${BRIMBLE_ART_DIR}/${art_name}")
    endforeach()
    foreach(dir ${rc_include})
        list(APPEND flags "-I${dir}")
    endforeach()
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

function(brimble_windows_program name sources rc art rc_include)
    if(rc)
        get_filename_component(rc ${rc} ABSOLUTE)
        list(APPEND sources ${rc})
        brimble_rc_include_flags(flags ${rc} "${art}" "${rc_include}")
        string(REPLACE ";" " " flags "${flags}")
        set_source_files_properties(${rc} PROPERTIES COMPILE_FLAGS "${flags}")
    endif()
    add_executable(${name} WIN32 ${sources})
    set_target_properties(${name} PROPERTIES SUFFIX ".exe" RUNTIME_OUTPUT_DIRECTORY ${BRIMBLE_SUITE_DIR})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-unused-parameter>)
    target_link_libraries(${name} PRIVATE winmm gdi32 comdlg32 -static)
    if(art)
        add_dependencies(${name} ${art})
    endif()
endfunction()

function(brimble_windows_library target file rc art rc_include)
    get_filename_component(rc ${rc} ABSOLUTE)
    brimble_rc_include_flags(flags ${rc} "${art}" "${rc_include}")
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.res.o)
    add_custom_command(
        OUTPUT ${BRIMBLE_SUITE_DIR}/${file}
        COMMAND ${CMAKE_RC_COMPILER} ${flags} -O coff -o ${object} ${rc}
        COMMAND ${CMAKE_C_COMPILER} -shared -nostdlib -Wl,-e,0 -o ${BRIMBLE_SUITE_DIR}/${file} ${object}
        DEPENDS ${rc} ${art}
        COMMENT "Linking resource library ${file}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${BRIMBLE_SUITE_DIR}/${file})
endfunction()
