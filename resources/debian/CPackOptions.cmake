# Read by cpack for each generator. The Debian package holds the installed program, as
# `cmake --install` lays it out under /usr; the archive holds the portable bundle.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL Unspecified)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
