# The remote module's links window with its QR codes (libqrencode, under the LGPL: linked
# dynamically, and only into the module, never into the program). A static library of its own,
# so that the module and its tests share it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
add_library(remote-links STATIC
    ${CMAKE_CURRENT_LIST_DIR}/QrPicture.cpp ${CMAKE_CURRENT_LIST_DIR}/QrPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.cpp ${CMAKE_CURRENT_LIST_DIR}/RemoteLinks.h
    ${CMAKE_CURRENT_LIST_DIR}/RemoteService.h
)
target_include_directories(remote-links PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(remote-links PUBLIC core Qt6::Widgets Qt6::Network PRIVATE PkgConfig::QRENCODE)
set_target_properties(remote-links PROPERTIES POSITION_INDEPENDENT_CODE ON)
