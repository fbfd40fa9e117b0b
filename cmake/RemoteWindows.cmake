# The remote's module in the Windows packages, when it is built (target tarvik-remote): deployed
# beside Tarvik.exe with every DLL it loads (app/CMakeLists.txt names it to the deploy step),
# signed as the program is, and the licences of its libraries packaged: http-parser's and
# wslay's (MIT, linked into the module) and libqrencode's (LGPL-2.1, a DLL that the user may replace), with
# where their sources can be had. Their prefix is the one scripts/libs-windows.sh makes, found
# through the module's HTTP_PARSER_INCLUDE_DIR.
add_dependencies(deploy tarvik-remote)
install(CODE "
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/sign-windows.sh
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:tarvik-remote>\"
                    RESULT_VARIABLE signed)
    if(NOT signed EQUAL 0)
        message(FATAL_ERROR \"$<TARGET_FILE_NAME:tarvik-remote> could not be signed\")
    endif()")
get_filename_component(libs_prefix "${HTTP_PARSER_INCLUDE_DIR}" DIRECTORY)
set(libs_licenses ${libs_prefix}/licenses)
file(GLOB qrencode_dsc ${libs_licenses}/qrencode_*.dsc)
if(qrencode_dsc AND EXISTS ${libs_licenses}/http-parser-LICENSE-MIT.txt AND
   EXISTS ${libs_licenses}/wslay-COPYING.txt)
    string(REGEX REPLACE ".*/qrencode_(.*)\\.dsc$" "\\1" QRENCODE_DEBIAN_VERSION "${qrencode_dsc}")
    string(REGEX REPLACE "-[^-]*$" "" QRENCODE_VERSION "${QRENCODE_DEBIAN_VERSION}")
    set(texts ${PROJECT_BINARY_DIR}/resources/windows)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/qrencode-SOURCE.txt.in
                   ${texts}/qrencode-SOURCE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${texts}/qrencode-SOURCE.txt DESTINATION licenses/qrencode RENAME SOURCE.txt)
    install(FILES ${libs_licenses}/qrencode-COPYING.txt DESTINATION licenses/qrencode
            RENAME LGPL-2.1.txt)
    install(FILES ${qrencode_dsc} DESTINATION licenses/qrencode)
    install(FILES ${libs_licenses}/http-parser-LICENSE-MIT.txt DESTINATION licenses/http-parser
            RENAME LICENSE-MIT.txt)
    install(FILES ${libs_licenses}/http-parser-copyright.txt DESTINATION licenses/http-parser
            RENAME copyright.txt)
    install(FILES ${libs_licenses}/wslay-COPYING.txt DESTINATION licenses/wslay
            RENAME LICENSE-MIT.txt)
else()
    # Built, but not to be shipped: the packages would lack what the libraries' licences ask for.
    install(CODE "message(FATAL_ERROR \"No licences of the remote's libraries in ${libs_licenses}: package with the libraries that scripts/libs-windows.sh builds\")")
endif()
