# The remote module's links window with its QR codes (libqrencode, under the LGPL: linked
# dynamically, and only into the module, never into the program). A static library of its own,
# so that the module and its tests share it.
# On Linux Debian's, through pkg-config; on Windows the build's own DLL (scripts/libs-windows.sh,
# in a prefix of CMAKE_PREFIX_PATH), found by its header and import library: there the host's
# pkg-config would name Linux's. Where there is none, the window shows its links without codes.
set(qrencode)
if(WIN32)
    find_path(QRENCODE_INCLUDE_DIR qrencode.h)
    find_library(QRENCODE_LIBRARY NAMES qrencode)
    if(QRENCODE_INCLUDE_DIR AND QRENCODE_LIBRARY)
        add_library(qrencode UNKNOWN IMPORTED)
        set_target_properties(qrencode PROPERTIES IMPORTED_LOCATION ${QRENCODE_LIBRARY}
                              INTERFACE_INCLUDE_DIRECTORIES ${QRENCODE_INCLUDE_DIR})
        set(qrencode qrencode)
    endif()
else()
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET GLOBAL libqrencode)
    endif()
    if(TARGET PkgConfig::QRENCODE)
        set(qrencode PkgConfig::QRENCODE)
    endif()
endif()
add_library(remote-links STATIC
    ${CMAKE_CURRENT_LIST_DIR}/QrPicture.cpp ${CMAKE_CURRENT_LIST_DIR}/QrPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.cpp ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteService.h
)
target_include_directories(remote-links PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(remote-links PUBLIC core Qt6::Widgets Qt6::Network)
if(qrencode)
    target_link_libraries(remote-links PRIVATE ${qrencode})
    target_compile_definitions(remote-links PRIVATE TARVIK_QRENCODE)
else()
    message(STATUS "libqrencode not found: the links window shows no QR codes")
endif()
set_target_properties(remote-links PROPERTIES POSITION_INDEPENDENT_CODE ON)
