# Bullet, built here from Debian's own source package with the project's flags, as the static library
# tivra_bullet. Debian's binary packages are built with their compiler's defaults for each processor: on arm64 that
# contracts a * b + c into fused multiply-adds (some nine thousand of them in the libraries), which round once where
# x86-64 rounds twice, and a break then parts in the last bit of a ball. Built with -ffp-contract=off like the rest
# of the tree, the same seed and touches give the same table on both.
#
# The source is fetched at configure time by cmake/bullet_source.sh into the build folder, never into the tree.
# TIVRA_SYSTEM_BULLET=ON links Debian's libraries instead (no download; the same scores on x86-64 only: they call the
# C library's angle functions).
option(TIVRA_SYSTEM_BULLET "Link Debian's Bullet libraries instead of building its source with our flags" OFF)

# The engine's elementary functions that give the same bits everywhere, a library of their own so that the Bullet
# built here can call them too (see cmake/bullet_exact_math.patch); the engine links it.
add_library(tivra_exact_math STATIC ${CMAKE_SOURCE_DIR}/engine/core/exact_math.cpp)
target_include_directories(tivra_exact_math PUBLIC ${CMAKE_SOURCE_DIR})

if(TIVRA_SYSTEM_BULLET)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
    add_library(tivra_bullet INTERFACE)
    target_link_libraries(tivra_bullet INTERFACE PkgConfig::BULLET)
    return()
endif()

set(TIVRA_BULLET_DIR ${CMAKE_BINARY_DIR}/_deps/bullet)
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/bullet_source.sh ${CMAKE_BINARY_DIR}/_deps
    RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0 OR NOT EXISTS ${TIVRA_BULLET_DIR}/src/btBulletDynamicsAll.cpp)
    message(FATAL_ERROR "Could not fetch Debian's source of Bullet (see above). With no network, "
        "-DTIVRA_SYSTEM_BULLET=ON builds with Debian's libraries, whose scores may differ on Arm.")
endif()
# Our patch routes btScalar.h's angle, exponential and logarithm functions through tivra::exact: the C library's
# differ in the last bit between x86-64 and Arm (atan2f, asinf, acosf, atanf, tanf), and the six-axis joints turn
# through them every step.
file(STRINGS ${TIVRA_BULLET_DIR}/src/LinearMath/btScalar.h patched REGEX "tivra::exact::Atan2")
if(NOT patched)
    message(FATAL_ERROR "Bullet's btScalar.h lacks our patch (cmake/bullet_exact_math.patch): see above")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/bullet_exact_math.patch
    ${CMAKE_SOURCE_DIR}/cmake/bullet_source.sh)

# The three libraries the physics uses, file by file as Bullet's own all-in-one sources list them.
set(sources)
foreach(part LinearMath BulletCollision BulletDynamics)
    file(STRINGS ${TIVRA_BULLET_DIR}/src/bt${part}All.cpp lines REGEX "^#include \"[^\"]+\\.cpp\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" file "${line}")
        list(APPEND sources ${TIVRA_BULLET_DIR}/src/${file})
    endforeach()
endforeach()
add_library(tivra_bullet STATIC ${sources})
target_include_directories(tivra_bullet SYSTEM PUBLIC ${TIVRA_BULLET_DIR}/src)
target_link_libraries(tivra_bullet PUBLIC tivra_exact_math)
# Another project's code: its warnings are not ours to mend, and the sanitizers watch our code, not its.
target_compile_options(tivra_bullet PRIVATE -w -fno-sanitize=all)
set_target_properties(tivra_bullet PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF)
