# Reads resources/picturesizes.txt, the one table of the pictures' sizes. Sets TARVIK_PICTURES
# (the names in order) and TARVIK_PICTURE_SIZES_<name> (that picture's sizes), and writes the
# same table for C++ into ${PROJECT_BINARY_DIR}/generated/PictureSizes.h, for the interface
# library `picturesizes`. The build is configured again when the table changes.
set(table ${PROJECT_SOURCE_DIR}/resources/picturesizes.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
file(STRINGS ${table} rows REGEX "^[a-z]")
set(TARVIK_PICTURES)
set(cxx_rows)
foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(POP_FRONT fields name)
    list(APPEND TARVIK_PICTURES ${name})
    set(TARVIK_PICTURE_SIZES_${name} ${fields})
    list(LENGTH fields count)
    if(count GREATER 8)
        message(FATAL_ERROR "${table}: ${name} has more than 8 sizes")
    endif()
    list(JOIN fields ", " sizes)
    string(APPEND cxx_rows "    {\"${name}\", {${sizes}}},\n")
endforeach()
set(header ${PROJECT_BINARY_DIR}/generated/PictureSizes.h)
file(CONFIGURE OUTPUT ${header} CONTENT [[
// The pictures drawn for the screen's scale and their sizes in pixels, the first a button's
// design size; written by the build from resources/picturesizes.txt, which says what each is.
#pragma once

#include <array>
#include <string_view>

struct PictureSizes {
    std::string_view name;
    std::array<int, 8> sizes; // ascending; 0 after the last
};

inline constexpr PictureSizes kPictureSizes[] = {
@cxx_rows@};
]] @ONLY)
add_library(picturesizes INTERFACE)
target_include_directories(picturesizes INTERFACE ${PROJECT_BINARY_DIR}/generated)
