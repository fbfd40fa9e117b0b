# What the program carries inside it, built into a library's resources: the pictures at every
# size, on Linux the font made from Noto Sans CJK and the sound clips, and the toolkit's Chinese
# translation.

# tarvik_embed_resources(TARGET): adds them all to TARGET, whose build folder holds the font.
function(tarvik_embed_resources target)
    # The pictures at the sizes of resources/picturesizes.txt (cmake/PictureSizes.cmake): each
    # button's design bitmap as PLAY ..., its larger ones as PLAY-48 ...; the window's icon as
    # MAINICON16 ...
    set(pictures ${PROJECT_SOURCE_DIR}/resources/pictures)
    set(button_pictures)
    set(window_icons)
    foreach(picture IN LISTS TARVIK_PICTURES)
        set(sizes ${TARVIK_PICTURE_SIZES_${picture}})
        if(picture STREQUAL "theme")
            continue()
        elseif(picture STREQUAL "icon")
            foreach(size IN LISTS sizes)
                set_source_files_properties(${pictures}/icon${size}.bmp
                                            PROPERTIES QT_RESOURCE_ALIAS MAINICON${size})
                list(APPEND window_icons ${pictures}/icon${size}.bmp)
            endforeach()
            continue()
        endif()
        string(TOUPPER ${picture} alias)
        set_source_files_properties(${pictures}/${picture}.bmp PROPERTIES QT_RESOURCE_ALIAS ${alias})
        list(APPEND button_pictures ${pictures}/${picture}.bmp)
        list(POP_FRONT sizes) # the design's
        foreach(size IN LISTS sizes)
            set_source_files_properties(${pictures}/${picture}-${size}.bmp
                                        PROPERTIES QT_RESOURCE_ALIAS ${alias}-${size})
            list(APPEND button_pictures ${pictures}/${picture}-${size}.bmp)
        endforeach()
    endforeach()
    qt_add_resources(${target} bitmaps PREFIX /BITMAP FILES ${button_pictures})
    # MAINICON.ico, the design's, is the Windows executable's icon resource
    # (resources/windows/Tarvik.rc.in); the window reads only these.
    qt_add_resources(${target} icon PREFIX /ICON FILES ${window_icons})

    # On Linux the digits and Tarvik's own texts are drawn with a font it carries, Tarvik Sans, made
    # at build time by resources/makefont.py from Debian's Noto Sans CJK SC: the glyphs of every
    # string literal of the program's sources, in the two weights the design uses. On Windows
    # "微软雅黑" is the system's own.
    if(TARVIK_PLATFORM STREQUAL "linux")
        find_program(TARVIK_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
        file(GLOB_RECURSE program_sources CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
             ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/core/*.h
             ${PROJECT_SOURCE_DIR}/app/*.cpp)
        set(carried_fonts)
        foreach(weight Regular Bold)
            set(TARVIK_NOTO_CJK_${weight} /usr/share/fonts/opentype/noto/NotoSansCJK-${weight}.ttc
                CACHE FILEPATH "Noto Sans CJK, ${weight} (Debian: fonts-noto-cjk)")
            set(font ${CMAKE_CURRENT_BINARY_DIR}/fonts/TarvikSans-${weight}.otf)
            add_custom_command(OUTPUT ${font}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
                COMMAND ${TARVIK_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/resources/makefont.py
                        ${PROJECT_SOURCE_DIR} ${TARVIK_NOTO_CJK_${weight}} ${weight} ${font}
                DEPENDS ${PROJECT_SOURCE_DIR}/resources/makefont.py ${TARVIK_NOTO_CJK_${weight}}
                        ${program_sources}
                COMMENT "Making Tarvik Sans ${weight}" VERBATIM)
            set_source_files_properties(${font} PROPERTIES QT_RESOURCE_ALIAS TarvikSans-${weight}.otf)
            list(APPEND carried_fonts ${font})
        endforeach()
        qt_add_resources(${target} fonts PREFIX /fonts FILES ${carried_fonts})
    endif()

    # On Windows the clips are the executable's own WAVE resources (app/), which the system plays.
    if(TARVIK_PLATFORM STREQUAL "linux")
        set(sounds ${PROJECT_SOURCE_DIR}/resources/sounds)
        set(clips)
        foreach(cue IN ITEMS READY SEC END WARN URGENT)
            set_source_files_properties(${sounds}/${cue}.wav PROPERTIES QT_RESOURCE_ALIAS ${cue})
            list(APPEND clips ${sounds}/${cue}.wav)
        endforeach()
        qt_add_resources(${target} clips PREFIX /WAVE FILES ${clips})
    endif()

    # The toolkit's own texts in Chinese: its translation is built into the executable, uncompressed
    # so that it is read in place. Without it the standard buttons and the colour dialog would speak
    # English, so a missing file stops the build. A Qt built for another platform has none of its
    # own: the host's Qt of the same version has it (translations are the same everywhere).
    set(translation_places ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS})
    if(CMAKE_CROSSCOMPILING AND QT_HOST_PATH)
        list(APPEND translation_places ${QT_HOST_PATH}/share/qt6/translations)
    endif()
    find_file(TARVIK_QTBASE_ZH_CN qtbase_zh_CN.qm PATHS ${translation_places}
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT TARVIK_QTBASE_ZH_CN)
        message(FATAL_ERROR "qtbase_zh_CN.qm not found in ${translation_places}"
                            " (Debian: qt6-translations-l10n)")
    endif()
    set_source_files_properties(${TARVIK_QTBASE_ZH_CN} PROPERTIES QT_RESOURCE_ALIAS qtbase_zh_CN.qm)
    qt_add_resources(${target} translations PREFIX /i18n OPTIONS --no-compress FILES ${TARVIK_QTBASE_ZH_CN})
endfunction()
