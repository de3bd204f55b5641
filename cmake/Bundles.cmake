# tivra_bundle(NAME name SOURCES dirs... [FOR targets...] [GAME name GAME_FOLDER folder] [TEST])
# Bakes the asset folders (pictures/, sounds/, music/, text/, fonts/) into build/bundles/NAME.zip and writes
# generated/bundles/NAME.h with a constant for every name the bundle holds, so that code using a name the
# bundle lacks does not compile. Each target of FOR (already defined) is built after the bundle and may
# include its header. GAME names the game the bundle belongs to where no game_ library is FOR it (the tournament),
# with the folder of its code; the build data then holds an entry for it. A TEST bundle goes to build/test-bundles/ and is built only for the targets that use it.
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
find_program(TIVRA_RSVG rsvg-convert REQUIRED)
find_program(TIVRA_FLUIDSYNTH fluidsynth REQUIRED)
find_program(TIVRA_SOX sox REQUIRED)
set(TIVRA_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundles)
set(TIVRA_BAKE_DIR ${CMAKE_SOURCE_DIR}/tools/bake)
if(NOT TARGET bundles)
    add_custom_target(bundles ALL)
endif()

function(tivra_bundle)
    cmake_parse_arguments(ARG "TEST" "NAME;GAME;GAME_FOLDER" "SOURCES;FOR" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tivra_bundle needs NAME and SOURCES")
    endif()
    set(zip ${TIVRA_BUNDLE_DIR}/${ARG_NAME}.zip)
    if(ARG_TEST)
        set(zip ${CMAKE_BINARY_DIR}/test-bundles/${ARG_NAME}.zip)
    endif()
    set(header ${TIVRA_GENERATED}/bundles/${ARG_NAME}.h)
    set(inputs "")
    set(arguments "")
    foreach(source IN LISTS ARG_SOURCES)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE dir)
        if(NOT IS_DIRECTORY ${dir})
            message(FATAL_ERROR "tivra_bundle(${ARG_NAME}): ${source} is not a folder")
        endif()
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
        list(APPEND inputs ${files})
        file(RELATIVE_PATH label ${CMAKE_SOURCE_DIR} ${dir})
        list(APPEND arguments --source ${dir} --label ${label})
    endforeach()
    file(GLOB bakers CONFIGURE_DEPENDS ${TIVRA_BAKE_DIR}/*.py)
    # The list of the bundle's files, written only when it changes: a file taken out of a folder leaves every
    # other input older than the bundle, and the bundle would go on holding it.
    string(REPLACE ";" "\n" listed "${inputs}")
    set(listing ${CMAKE_BINARY_DIR}/bundle-inputs/${ARG_NAME}.txt)
    file(CONFIGURE OUTPUT ${listing} CONTENT "${listed}\n" @ONLY)
    add_custom_command(
        OUTPUT ${zip} ${header}
        COMMAND ${Python3_EXECUTABLE} ${TIVRA_BAKE_DIR}/bake.py --name ${ARG_NAME} ${arguments} --out ${zip}
            --header ${header} --cache ${CMAKE_BINARY_DIR}/bake-cache
        DEPENDS ${inputs} ${bakers} ${listing}
        COMMENT "Baking bundle ${ARG_NAME}"
        VERBATIM)
    add_custom_target(bundle_${ARG_NAME} DEPENDS ${zip} ${header})
    if(NOT ARG_TEST)
        add_dependencies(bundles bundle_${ARG_NAME})
        # The build data lists each game's bundles: a bundle belongs to the game whose library it is made for.
        set(owner "")
        foreach(target IN LISTS ARG_FOR)
            if(target MATCHES "^game_(.+)$")
                set(owner ${CMAKE_MATCH_1})
            endif()
        endforeach()
        if(ARG_GAME)
            set(owner ${ARG_GAME})
            set_property(GLOBAL APPEND PROPERTY TIVRA_OWN_GAMES "${ARG_GAME}=${ARG_GAME_FOLDER}")
        endif()
        set_property(GLOBAL APPEND PROPERTY TIVRA_BUILT_BUNDLES "${ARG_NAME}=${zip}=${owner}")
    endif()
    foreach(target IN LISTS ARG_FOR)
        add_dependencies(${target} bundle_${ARG_NAME})
    endforeach()
endfunction()

# tivra_build_data(): after every bundle, writes the build data beside them (bundles/game_bundle_data.json: the
# branches and hashes of the code, each game's bundle versions) and the bundle build log, then the size report
# of every bundle (BuildReports/<bundle>_Report.txt). Runs with every build; files change only when their
# contents do.
function(tivra_build_data)
    get_property(built GLOBAL PROPERTY TIVRA_BUILT_BUNDLES)
    set(arguments "")
    foreach(bundle IN LISTS built)
        list(APPEND arguments --bundle ${bundle})
    endforeach()
    foreach(library IN LISTS TIVRA_GAME_LIBRARIES)
        string(REGEX REPLACE "^game_" "" game ${library})
        list(APPEND arguments --game ${game})
    endforeach()
    get_property(own GLOBAL PROPERTY TIVRA_OWN_GAMES)
    foreach(game IN LISTS own)
        list(APPEND arguments --game ${game})
    endforeach()
    set(log ${CMAKE_BINARY_DIR}/bundle-build/bundle_build.log)
    set(manifest ${CMAKE_BINARY_DIR}/bundle-build/manifest.txt)
    add_custom_target(build_data ALL
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/build_data.py --source ${CMAKE_SOURCE_DIR}
            --out ${TIVRA_BUNDLE_DIR} --log ${log} --atlases ${CMAKE_BINARY_DIR}/bundle-build/atlases
            --manifest ${manifest} --engine-version ${PROJECT_VERSION} ${arguments}
        COMMAND tivra_bundle_report --manifest ${manifest} --bundles ${TIVRA_BUNDLE_DIR}
            --log ${log} --data ${CMAKE_BINARY_DIR}/bundle-build/atlases --out ${CMAKE_BINARY_DIR}
        BYPRODUCTS ${TIVRA_BUNDLE_DIR}/game_bundle_data.json ${log} ${manifest}
        COMMENT "Writing the build data and the bundle size reports"
        VERBATIM)
    add_dependencies(build_data bundles tivra_bundle_report)
endfunction()
