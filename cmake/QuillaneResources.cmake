# Embeds the fonts, the word list and the icons as Qt resources. Fonts and
# the word list are not committed: they are taken from the packages that
# scripts/install-deps.sh installs and fetches.

set(QUILLANE_FONT_TARBALL_NAME "expo-google-fonts-courier-prime-0.4.1.tgz")
set(QUILLANE_FONT_TARBALL_SHA256 "c85b63713b7c69dc371de8985ad1f89f5a66c4ffe35b9944e8ab579dd8beeb07")
set(QUILLANE_LIBERATION_DIR "/usr/share/fonts/truetype/liberation2" CACHE PATH
    "Folder holding the Liberation Mono TTFs (Debian fonts-liberation2)")
set(QUILLANE_WORD_LIST "/usr/share/dict/american-english" CACHE FILEPATH
    "Word list the spelling dictionary is built from (Debian wamerican)")

function(quillane_font_cache_dir out)
    if(DEFINED ENV{QUILLANE_FONT_CACHE})
        set(dir "$ENV{QUILLANE_FONT_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(dir "$ENV{XDG_CACHE_HOME}/quillane")
    else()
        set(dir "$ENV{HOME}/.cache/quillane")
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(quillane_prepare_fonts out_dir)
    quillane_font_cache_dir(cache)
    set(tarball "${cache}/${QUILLANE_FONT_TARBALL_NAME}")
    if(NOT EXISTS "${tarball}")
        execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/fetch-fonts.sh" RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0 OR NOT EXISTS "${tarball}")
            message(FATAL_ERROR "Courier Prime is missing: run scripts/install-deps.sh first.")
        endif()
    endif()
    file(SHA256 "${tarball}" actual)
    if(NOT actual STREQUAL QUILLANE_FONT_TARBALL_SHA256)
        message(FATAL_ERROR "${tarball} has the wrong checksum; delete it and run scripts/fetch-fonts.sh.")
    endif()

    set(fonts "${CMAKE_CURRENT_BINARY_DIR}/embedded/fonts")
    set(unpacked "${CMAKE_CURRENT_BINARY_DIR}/embedded/courier-prime-package")
    if(NOT EXISTS "${fonts}/CourierPrime-BoldItalic.ttf")
        file(REMOVE_RECURSE "${unpacked}")
        file(MAKE_DIRECTORY "${unpacked}" "${fonts}")
        file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}")
        set(pairs
            "400Regular/CourierPrime_400Regular.ttf=CourierPrime-Regular.ttf"
            "700Bold/CourierPrime_700Bold.ttf=CourierPrime-Bold.ttf"
            "400Regular_Italic/CourierPrime_400Regular_Italic.ttf=CourierPrime-Italic.ttf"
            "700Bold_Italic/CourierPrime_700Bold_Italic.ttf=CourierPrime-BoldItalic.ttf")
        foreach(pair IN LISTS pairs)
            string(REPLACE "=" ";" parts "${pair}")
            list(GET parts 0 from)
            list(GET parts 1 to)
            file(COPY_FILE "${unpacked}/package/${from}" "${fonts}/${to}")
        endforeach()
    endif()

    # Liberation Mono is metric-compatible with Courier New and stands in for it.
    set(liberation
        "LiberationMono-Regular.ttf=cour.ttf"
        "LiberationMono-Bold.ttf=courbd.ttf"
        "LiberationMono-Italic.ttf=couri.ttf"
        "LiberationMono-BoldItalic.ttf=courbi.ttf")
    foreach(pair IN LISTS liberation)
        string(REPLACE "=" ";" parts "${pair}")
        list(GET parts 0 from)
        list(GET parts 1 to)
        if(NOT EXISTS "${QUILLANE_LIBERATION_DIR}/${from}")
            message(FATAL_ERROR "${QUILLANE_LIBERATION_DIR}/${from} is missing: run scripts/install-deps.sh first.")
        endif()
        configure_file("${QUILLANE_LIBERATION_DIR}/${from}" "${fonts}/${to}" COPYONLY)
    endforeach()
    set(${out_dir} "${fonts}" PARENT_SCOPE)
endfunction()

function(quillane_add_resources target)
    quillane_prepare_fonts(font_dir)
    set(font_files
        CourierPrime-Regular.ttf CourierPrime-Bold.ttf CourierPrime-Italic.ttf CourierPrime-BoldItalic.ttf
        cour.ttf courbd.ttf couri.ttf courbi.ttf)
    set(font_paths)
    foreach(f IN LISTS font_files)
        list(APPEND font_paths "${font_dir}/${f}")
    endforeach()
    qt_add_resources(${target} "quillane_fonts" PREFIX "/fonts" BASE "${font_dir}" FILES ${font_paths})

    # The spelling word list: a first line with the entry count (the reader
    # skips it), then one word a line, as Debian's wamerican ships them.
    if(NOT EXISTS "${QUILLANE_WORD_LIST}")
        message(FATAL_ERROR "${QUILLANE_WORD_LIST} is missing: run scripts/install-deps.sh first.")
    endif()
    set(dict_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded/dictionaries")
    if("${QUILLANE_WORD_LIST}" IS_NEWER_THAN "${dict_dir}/en_US.txt")
        file(READ "${QUILLANE_WORD_LIST}" words)
        string(REGEX MATCHALL "\n" line_ends "${words}")
        list(LENGTH line_ends count)
        file(WRITE "${dict_dir}/en_US.txt" "${count}\n${words}")
    endif()
    qt_add_resources(${target} "quillane_dictionaries" PREFIX "/dictionaries" BASE "${dict_dir}"
        FILES "${dict_dir}/en_US.txt")

    file(GLOB images CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/resources/images/*.svg"
        "${PROJECT_SOURCE_DIR}/src/resources/images/*.png")
    if(images)
        qt_add_resources(${target} "quillane_images" PREFIX "/images"
            BASE "${PROJECT_SOURCE_DIR}/src/resources/images" FILES ${images})
    endif()
endfunction()
