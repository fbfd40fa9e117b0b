# The remote module's links window with its QR codes (libqrencode, under the LGPL: linked
# dynamically, and only into the module, never into the program). A static library of its own,
# so that the module and its tests share it.
# Where the library is not built (the Windows build has none yet: the host's pkg-config would
# name Linux's), the window shows its links without codes.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND AND NOT WIN32)
    pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET GLOBAL libqrencode)
endif()
add_library(remote-links STATIC
    ${CMAKE_CURRENT_LIST_DIR}/QrPicture.cpp ${CMAKE_CURRENT_LIST_DIR}/QrPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.cpp ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteService.h
)
target_include_directories(remote-links PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(remote-links PUBLIC core Qt6::Widgets Qt6::Network)
if(TARGET PkgConfig::QRENCODE)
    target_link_libraries(remote-links PRIVATE PkgConfig::QRENCODE)
    target_compile_definitions(remote-links PRIVATE TARVIK_QRENCODE)
else()
    message(STATUS "libqrencode not found: the links window shows no QR codes")
endif()
set_target_properties(remote-links PROPERTIES POSITION_INDEPENDENT_CODE ON)
