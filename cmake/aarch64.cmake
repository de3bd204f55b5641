# Cross-build for 64-bit Arm Linux with the same clang and flags as the host build. The libraries come from
# Debian's arm64 packages, unpacked into a sysroot by scripts/arm (build-arm/sysroot unless TIVRA_ARM_SYSROOT
# names another); built programs run under qemu-aarch64, for the tests and for the tools the build itself runs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)

if(DEFINED ENV{TIVRA_ARM_SYSROOT})
    set(TIVRA_ARM_SYSROOT $ENV{TIVRA_ARM_SYSROOT})
else()
    get_filename_component(TIVRA_ARM_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build-arm/sysroot ABSOLUTE)
endif()
if(NOT EXISTS ${TIVRA_ARM_SYSROOT}/usr/include/aarch64-linux-gnu)
    message(FATAL_ERROR "No arm64 sysroot at ${TIVRA_ARM_SYSROOT}: scripts/arm setup makes it")
endif()
set(CMAKE_SYSROOT ${TIVRA_ARM_SYSROOT})

# Libraries, headers and packages only from the sysroot; programs (python3, sox, the compiler) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TIVRA_ARM_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${TIVRA_ARM_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TIVRA_ARM_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

find_program(TIVRA_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TIVRA_QEMU_AARCH64};-L;${TIVRA_ARM_SYSROOT})

# The host's ld knows no Arm: lld links until the project's own choice of linker (mold) takes over.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT -fuse-ld=lld)
endforeach()

# The JNI headers are the same for every Linux processor: the host JDK's serve the library an Arm host app loads.
if(NOT TIVRA_JNI_INCLUDE AND EXISTS /usr/lib/jvm/default-java/include/linux/jni_md.h)
    set(TIVRA_JNI_INCLUDE /usr/lib/jvm/default-java/include CACHE PATH "The JNI headers" FORCE)
    set(TIVRA_JNI_MD_INCLUDE /usr/lib/jvm/default-java/include/linux CACHE PATH "The JNI headers' machine part" FORCE)
endif()

# The letter games' word lists are baked at configure time from Debian's scowl lists, data of the host like the
# compiler: they are looked for on the host, not in the sysroot.
if(NOT TIVRA_SCOWL_DIR AND EXISTS /usr/share/dict/scowl/english-words.50)
    set(TIVRA_SCOWL_DIR /usr/share/dict/scowl CACHE PATH "Debian's scowl word lists" FORCE)
endif()

# So are the tournament's emojis, taken from the host's colour emoji font.
if(NOT TIVRA_EMOJI_FONT AND EXISTS /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
    set(TIVRA_EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf CACHE FILEPATH "Debian's colour emoji font"
        FORCE)
endif()
