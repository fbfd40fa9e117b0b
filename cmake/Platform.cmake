# The platform Tarvik is built for. Each platform-dependent piece (docs/architecture.md, "Where
# each platform's code sits") has one source file for each platform beside its shared one,
# PIECE_<platform>.cpp, which tarvik_platform_sources adds; shared sources test no platform.
if(WIN32)
    set(TARVIK_PLATFORM windows)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(TARVIK_PLATFORM linux)
else()
    message(FATAL_ERROR "Tarvik has no code for ${CMAKE_SYSTEM_NAME}. Name the platform in "
        "cmake/Platform.cmake, then write PIECE_<name>.cpp for every piece of the platform table "
        "in docs/architecture.md (core/BootClock_<name>.cpp, core/ConfigLocation_<name>.cpp, ...); "
        "the build names each file still missing.")
endif()

# tarvik_platform_sources(TARGET PIECE...): adds PIECE_<platform>.cpp of the current folder to
# TARGET, for each PIECE (a path without its ending, such as ini/AtomicFile).
function(tarvik_platform_sources target)
    foreach(piece IN LISTS ARGN)
        set(file ${CMAKE_CURRENT_SOURCE_DIR}/${piece}_${TARVIK_PLATFORM}.cpp)
        if(NOT EXISTS ${file})
            message(FATAL_ERROR "${file} is missing: ${piece} has no code for ${TARVIK_PLATFORM}")
        endif()
        target_sources(${target} PRIVATE ${file})
    endforeach()
endfunction()
