# Shared build rules: one static library a folder, tests beside it, and the game catalogue.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

find_program(TIVRA_CCACHE ccache)
if(TIVRA_CCACHE)
    # One cache for every worktree: paths are taken relative to the source folder.
    # The precompiled headers are cacheable only when the cache may skip their defines and time stamps, and clang
    # leaves the time stamp out of the header it writes.
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TIVRA_CCACHE})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()
find_program(TIVRA_MOLD mold)
if(TIVRA_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Exactness: no contraction of float operations, defined signed overflow, checked standard containers.
add_compile_options(-ffp-contract=off -fwrapv -D_GLIBCXX_ASSERTIONS -Wall -Wextra -Wno-unused-parameter
    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
if(TIVRA_WERROR)
    add_compile_options(-Werror)
endif()
if(TIVRA_FUZZ)
    # Everything is instrumented for coverage and the sanitizers; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(TIVRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

set(TIVRA_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TIVRA_GENERATED})

function(tivra_add_layer dir)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# tivra_library(NAME [DEPS targets...] [SOURCES extra...])
# Builds every .cpp of this folder and its subfolders, except tests/, benchmarks/ and fuzz/, into one library.
function(tivra_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks|fuzz)/")
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${TIVRA_GENERATED})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tivra_tests(NAME DEPS targets...): one GoogleTest program from tests/*.cpp of this folder.
function(tivra_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    if(NOT TIVRA_TESTS)
        return()
    endif()
    # Tests of this folder and of its subfolders (engine/gfx/tests/...) make one program.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources INCLUDE REGEX "/tests/")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/cmake/test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE TIVRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        TIVRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # The drivers for tests are set by cmake/test_main.cpp, whichever way ctest is called.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# tivra_benchmarks(NAME DEPS targets...): one Google Benchmark program from benchmarks/*.cpp of this folder.
function(tivra_benchmarks name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    if(NOT TIVRA_BENCHMARKS OR NOT benchmark_FOUND)
        return()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources INCLUDE REGEX "/benchmarks/")
    if(sources)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    endif()
endfunction()

# tivra_fuzzers(DEPS targets...): with TIVRA_FUZZ, one libFuzzer program tivra_fuzz_<name> from each
# fuzz/<name>.cpp below this folder. scripts/fuzz builds and runs them, starting from fuzz/seeds/<name>/.
# In a build with tests, each target instead becomes a test that replays its seeds and the inputs that once
# failed it, kept in fuzz/regressions/<name>/ (the sanitize preset replays them under ASan and UBSan).
function(tivra_fuzzers)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources INCLUDE REGEX "/fuzz/[^/]+\\.cpp$")
    if(NOT TIVRA_FUZZ)
        if(NOT TIVRA_TESTS)
            return()
        endif()
        foreach(source IN LISTS sources)
            get_filename_component(stem ${source} NAME_WE)
            get_filename_component(folder ${source} DIRECTORY)
            add_executable(tivra_fuzz_replay_${stem} ${source} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
            target_link_libraries(tivra_fuzz_replay_${stem} PRIVATE ${ARG_DEPS})
            add_test(NAME FuzzReplay.${stem}
                COMMAND tivra_fuzz_replay_${stem} ${folder}/seeds/${stem} ${folder}/regressions/${stem})
            set_tests_properties(FuzzReplay.${stem} PROPERTIES TIMEOUT 300)
        endforeach()
        return()
    endif()
    foreach(source IN LISTS sources)
        get_filename_component(stem ${source} NAME_WE)
        add_executable(tivra_fuzz_${stem} ${source})
        target_link_libraries(tivra_fuzz_${stem} PRIVATE ${ARG_DEPS})
        target_link_options(tivra_fuzz_${stem} PRIVATE -fsanitize=fuzzer)
        set_target_properties(tivra_fuzz_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    endforeach()
endfunction()

# The catalogue: games/catalogue.txt lists the games in launcher order. Each listed folder that is built
# contributes one library game_<name> and a registration function; app/ links them all.
function(tivra_add_games)
    set(wanted ${TIVRA_GAMES})
    # Names apart by commas, spaces or semicolons.
    string(REGEX REPLACE "[ ,]+" ";" wanted "${wanted}")
    file(STRINGS ${CMAKE_SOURCE_DIR}/games/catalogue.txt lines REGEX "^[a-z0-9_]+$")
    set(built "")
    set(list_text "// Made by the build from games/catalogue.txt.\n")
    foreach(game IN LISTS lines)
        if(wanted AND NOT game IN_LIST wanted)
            continue()
        endif()
        if(NOT EXISTS ${CMAKE_SOURCE_DIR}/games/${game}/CMakeLists.txt)
            continue()
        endif()
        add_subdirectory(${CMAKE_SOURCE_DIR}/games/${game})
        list(APPEND built game_${game})
        string(APPEND list_text "TIVRA_GAME(${game})\n")
    endforeach()
    # A game folder not yet in the catalogue (its model is built before its board) is built with its tests but not
    # registered: nothing links it into the program.
    file(GLOB folders RELATIVE ${CMAKE_SOURCE_DIR}/games ${CMAKE_SOURCE_DIR}/games/*/CMakeLists.txt)
    foreach(folder IN LISTS folders)
        get_filename_component(game ${folder} DIRECTORY)
        if(game STREQUAL "common" OR game IN_LIST lines OR (wanted AND NOT game IN_LIST wanted))
            continue()
        endif()
        add_subdirectory(${CMAKE_SOURCE_DIR}/games/${game})
    endforeach()
    file(CONFIGURE OUTPUT ${TIVRA_GENERATED}/game_list.inc CONTENT "${list_text}")
    set(TIVRA_GAME_LIBRARIES ${built} CACHE INTERNAL "")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Bundles.cmake)
