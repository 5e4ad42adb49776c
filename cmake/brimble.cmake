# Helpers that build the suite's programs, their art and their resource libraries.
#
# A program's folder holds everything about it: its CMakeLists.txt calls add_brimble_art for its
# pictures and sounds, add_brimble_program for the program file and add_brimble_library for each
# resource-only library it loads. The root lists the programs once (BRIMBLE_PROGRAMS).

set(BRIMBLE_ART_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with PIL that runs the art generators")
set(BRIMBLE_ART_TOOLS ${PROJECT_SOURCE_DIR}/tools/art)

# The target every shipped file of the suite belongs to; tests that run programs depend on it.
add_custom_target(suite)

# add_brimble_art(PROGRAM)
# The target art_PROGRAM runs the program's generator (tools/art/programs/PROGRAM.py): its files
# land in ${BRIMBLE_ART_DIR}/PROGRAM/, its song in the suite folder.
function(add_brimble_art program)
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${BRIMBLE_ART_TOOLS}/*.py)
    list(FILTER scripts EXCLUDE REGEX "contact_sheet\\.py$")
    execute_process(
        COMMAND ${BRIMBLE_ART_PYTHON} ${BRIMBLE_ART_TOOLS}/generate.py list ${program}
        OUTPUT_VARIABLE listing
        RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The art generator of ${program} cannot list its files (${status})")
    endif()
    string(REPLACE "\n" ";" listing "${listing}")
    set(outputs)
    foreach(entry ${listing})
        if(entry MATCHES "^song (.+)$")
            list(APPEND outputs ${BRIMBLE_SUITE_DIR}/${CMAKE_MATCH_1})
        else()
            list(APPEND outputs ${BRIMBLE_ART_DIR}/${program}/${entry})
        endif()
    endforeach()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${BRIMBLE_ART_PYTHON} ${BRIMBLE_ART_TOOLS}/generate.py build ${program}
                ${BRIMBLE_ART_DIR} ${BRIMBLE_SUITE_DIR}
        DEPENDS ${scripts}
        COMMENT "Generating the art of ${program}"
        VERBATIM)
    add_custom_target(art_${program} ALL DEPENDS ${outputs})
    add_dependencies(suite art_${program})
    # windres does not report the pictures a script names, so the Windows build depends on them
    # by this list (brimble_art_files).
    set_property(GLOBAL PROPERTY BRIMBLE_ART_FILES_art_${program} ${outputs})
endfunction()

# The files the art targets write, for a rule that must be redone when one of them changes.
function(brimble_art_files out art)
    set(files)
    foreach(target ${art})
        get_property(listed GLOBAL PROPERTY BRIMBLE_ART_FILES_${target})
        list(APPEND files ${listed})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# add_brimble_program(NAME SOURCES src... [RC script.rc] [ART art_target...] [COMMON part...]
#                     [RC_INCLUDE dir...])
# A program: its sources, the shared parts of common/ it is built with (music, frame, picture),
# and its resources compiled from the .rc script into the program file.
function(add_brimble_program name)
    cmake_parse_arguments(ARG "" "RC" "SOURCES;COMMON;ART;RC_INCLUDE" ${ARGN})
    # Every program the build writes into the suite folder, the suite's own and the tests' alike.
    set_property(GLOBAL APPEND PROPERTY BRIMBLE_PROGRAM_TARGETS ${name})
    set(sources ${ARG_SOURCES})
    foreach(part ${ARG_COMMON})
        list(APPEND sources ${PROJECT_SOURCE_DIR}/common/${part}.cpp)
    endforeach()
    if(BRIMBLE_WINDOWS)
        brimble_windows_program(${name} "${sources}" "${ARG_RC}" "${ARG_ART}" "${ARG_RC_INCLUDE}")
        return()
    endif()
    if(ARG_RC)
        set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
        brimble_compile_resources(${res} ${ARG_RC} ART ${ARG_ART} RC_INCLUDE ${ARG_RC_INCLUDE})
        brimble_embed_resources(${name} ${res} embedded)
        list(APPEND sources ${embedded})
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIMBLE_SUITE_DIR})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -Wno-unused-parameter)
    target_link_libraries(${name} PRIVATE runtime_entry brimble_runtime)
endfunction()

# add_brimble_library(FILE RC script.rc [ART art_target...] [RC_INCLUDE dir...])
# A resource-only library of the suite ("numres.dll"), written into the suite folder. Its target
# is lib_ and the file name as a C identifier (lib_numres_dll).
function(add_brimble_library file)
    cmake_parse_arguments(ARG "" "RC" "ART;RC_INCLUDE" ${ARGN})
    string(MAKE_C_IDENTIFIER "lib_${file}" target)
    if(BRIMBLE_WINDOWS)
        brimble_windows_library(${target} ${file} ${ARG_RC} "${ARG_ART}" "${ARG_RC_INCLUDE}")
    else()
        brimble_compile_resources(${BRIMBLE_SUITE_DIR}/${file} ${ARG_RC}
            LIBRARY ART ${ARG_ART} RC_INCLUDE ${ARG_RC_INCLUDE})
        add_custom_target(${target} ALL DEPENDS ${BRIMBLE_SUITE_DIR}/${file})
    endif()
    add_dependencies(suite ${target})
    # The libraries the build declares, for the tests that check what a library holds.
    set_property(GLOBAL APPEND PROPERTY BRIMBLE_SUITE_LIBRARIES ${file})
endfunction()

# The include folders of a script: its own folder, common/, the art folders of its ART targets
# and RC_INCLUDE. Pictures and sounds named in it are looked up there.
function(brimble_rc_include_dirs out script art rc_include)
    get_filename_component(script_dir ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_dir} DIRECTORY)
    set(dirs ${script_dir} ${PROJECT_SOURCE_DIR}/common)
    foreach(target ${art})
        string(REGEX REPLACE "^art_" "" art_name ${target})
        list(APPEND dirs ${BRIMBLE_ART_DIR}/${art_name})
    endforeach()
    list(APPEND dirs ${rc_include})
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Runs the resource compiler on one script.
function(brimble_compile_resources output script)
    cmake_parse_arguments(ARG "LIBRARY" "" "ART;RC_INCLUDE" ${ARGN})
    get_filename_component(script ${script} ABSOLUTE)
    brimble_rc_include_dirs(dirs ${script} "${ARG_ART}" "${ARG_RC_INCLUDE}")
    set(includes)
    foreach(dir ${dirs})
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

# Embeds a compiled resource file in a program: an assembler file that includes its bytes between
# the two symbols the runtime's module loader looks for. Sets OUT to the sources to add.
function(brimble_embed_resources name res out)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.S)
    file(WRITE ${asm}
        "    .section .rodata\n"
        "    .balign 16\n"
        "    .global brimble_program_resources\n"
        "brimble_program_resources:\n"
        "    .incbin \"${res}\"\n"
        "    .global brimble_program_resources_end\n"
        "brimble_program_resources_end:\n"
        "    .section .note.GNU-stack,\"\",@progbits\n")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
    set(${out} ${asm} ${res} PARENT_SCOPE)
endfunction()

# The Windows build: windres compiles the same scripts into the program file, and a resource-only
# library is a DLL without code or entry point.
function(brimble_rc_include_flags out script art rc_include)
    brimble_rc_include_dirs(dirs ${script} "${art}" "${rc_include}")
    set(flags)
    foreach(dir ${dirs})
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
        brimble_art_files(pictures "${art}")
        set_source_files_properties(${rc} PROPERTIES COMPILE_FLAGS "${flags}" OBJECT_DEPENDS "${pictures}")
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
    brimble_art_files(pictures "${art}")
    add_custom_command(
        OUTPUT ${BRIMBLE_SUITE_DIR}/${file}
        COMMAND ${CMAKE_RC_COMPILER} ${flags} -O coff -o ${object} ${rc}
        COMMAND ${CMAKE_C_COMPILER} -shared -nostdlib -Wl,-e,0 -o ${BRIMBLE_SUITE_DIR}/${file} ${object}
        DEPENDS ${rc} ${art} ${pictures}
        COMMENT "Linking resource library ${file}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${BRIMBLE_SUITE_DIR}/${file})
endfunction()
