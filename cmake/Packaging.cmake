# Installing and packaging (make package): a Debian package built by CPack.
#
#   /usr/lib/metrivo/metrivo, metrivo-check,  the programs (their own folder)
#                    metrivo-vragen
#   /usr/lib/metrivo/metrivo-audio.so         the audio module the program loads from its folder
#   /usr/lib/metrivo/{Data,Beeld,Geluid}      links to ../../share/metrivo/...: the program finds
#                                             pictures, effects and Help.txt below its own folder
#   /usr/share/metrivo/{Data,Beeld,Geluid}    the data; the launcher starts the program here
#   /usr/bin/metrivo, metrivo-check,          the launcher (scripts/metrivo-launcher.sh)
#            metrivo-vragen
#   desktop entry, icons, AppStream metadata, manual pages, copyright and changelog
#
# The install rules for the programs, the launcher and the data are in the top-level
# CMakeLists.txt and tools/check; the links are relative so that an unpacked package runs in
# any root. The launcher finds lib/metrivo and share/metrivo relative to its own bin folder.

set(METRIVO_APP_ID "org.example.metrivo" CACHE STRING
    "Reverse-DNS id of the desktop entry and the AppStream metadata (the maker's domain)")
set(METRIVO_SCREENSHOT_URL "https://www.example.org/metrivo/screenshots" CACHE STRING
    "Web folder that serves packaging/screenshots/*.png for software centres")

set(METRIVO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(METRIVO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(CODE [[
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    foreach(sub Data Beeld Geluid)
        file(CREATE_LINK ../../share/metrivo/${sub} "${root}/lib/metrivo/${sub}" SYMBOLIC)
    endforeach()
    file(CREATE_LINK metrivo "${root}/bin/metrivo-check" SYMBOLIC)
    file(CREATE_LINK metrivo "${root}/bin/metrivo-vragen" SYMBOLIC)
]])

# Hardening Debian expects of installed programs and libraries: read-only relocations bound at
# start (for the audio module: when it is loaded).
foreach(program metrivo metrivo-check metrivo-vragen metrivo-audio)
    target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()

# Desktop entry, icon, AppStream metadata and the screenshots they show.
install(FILES ${METRIVO_PACKAGING}/metrivo.desktop DESTINATION share/applications
    RENAME ${METRIVO_APP_ID}.desktop)
# The teacher's window has an entry and an icon of its own.
install(FILES ${METRIVO_PACKAGING}/metrivo-vragen.desktop DESTINATION share/applications
    RENAME ${METRIVO_APP_ID}.vragen.desktop)
foreach(icon metrivo metrivo-vragen)
    install(FILES ${METRIVO_PACKAGING}/icons/${icon}.svg DESTINATION share/icons/hicolor/scalable/apps)
    foreach(size 48 128 256)
        install(FILES ${METRIVO_PACKAGING}/icons/${icon}-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${icon}.png)
    endforeach()
endforeach()
configure_file(${METRIVO_PACKAGING}/metrivo.metainfo.xml.in
    ${METRIVO_PACKAGING_OUT}/${METRIVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${METRIVO_PACKAGING_OUT}/${METRIVO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${METRIVO_PACKAGING}/screenshots/menu.png ${METRIVO_PACKAGING}/screenshots/oefening.png
    DESTINATION share/metrivo/screenshots)

# Manual pages and the changelog, compressed as Debian wants them (gzip -9n: no name, no time).
set(compressed)
foreach(pair "metrivo.1|metrivo.1.gz" "metrivo-check.1|metrivo-check.1.gz"
    "metrivo-vragen.1|metrivo-vragen.1.gz" "changelog|changelog.gz"
    "nl/metrivo.1|metrivo.nl.1.gz" "nl/metrivo-check.1|metrivo-check.nl.1.gz"
    "nl/metrivo-vragen.1|metrivo-vragen.nl.1.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 in)
    list(GET pair 1 out)
    add_custom_command(OUTPUT ${METRIVO_PACKAGING_OUT}/${out}
        COMMAND gzip -9n -c ${METRIVO_PACKAGING}/${in} > ${METRIVO_PACKAGING_OUT}/${out}
        DEPENDS ${METRIVO_PACKAGING}/${in} VERBATIM)
    list(APPEND compressed ${METRIVO_PACKAGING_OUT}/${out})
endforeach()
add_custom_target(metrivo_packaging_files ALL DEPENDS ${compressed})
install(FILES ${METRIVO_PACKAGING_OUT}/metrivo.1.gz ${METRIVO_PACKAGING_OUT}/metrivo-check.1.gz
    ${METRIVO_PACKAGING_OUT}/metrivo-vragen.1.gz DESTINATION share/man/man1)
# The same pages in Dutch, for the teachers: man -L nl metrivo-check.
foreach(page metrivo metrivo-check metrivo-vragen)
    install(FILES ${METRIVO_PACKAGING_OUT}/${page}.nl.1.gz DESTINATION share/man/nl/man1
        RENAME ${page}.1.gz)
endforeach()
install(FILES ${METRIVO_PACKAGING}/copyright ${METRIVO_PACKAGING_OUT}/changelog.gz
    DESTINATION share/doc/metrivo)
# The ldconfig calls CPack adds for the audio module (see the file).
install(FILES ${METRIVO_PACKAGING}/lintian-overrides DESTINATION share/lintian/overrides
    RENAME metrivo)
# The question forms metrivo-check recomputes, for teachers (named in metrivo-check(1)).
install(FILES ${PROJECT_SOURCE_DIR}/tools/check/README.md DESTINATION share/doc/metrivo
    RENAME metrivo-check.md)

# The package. Its library dependencies come from dpkg-shlibdeps, which reads the audio module as
# well as the programs (SDL2_mixer and FluidSynth are the module's); the SoundFont, the fonts, Qt's
# Dutch translations and its Wayland platform plugin are loaded at run time and named here.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# make package builds first; the package step then only installs what is built (so that the
# package check in the tests does not rebuild the data beside tests that are reading it).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME metrivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The METRIVO developers")
set(CPACK_PACKAGE_CONTACT "The METRIVO developers <${METRIVO_MAKER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, fonts-liberation2, fontconfig, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack indents the lines after the first and writes the empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "practise the metric units of length, volume and weight
METRIVO is a Dutch-language practice program for primary-school pupils on
the metric units of length (lengte), volume (inhoud) and weight (gewicht).
Pupils work through series of 20 questions on an on-screen keypad, with
points, a countdown, a peek hint, unit ladders, music and sound effects.

Teachers make question sets for a class or a whole school in a window of
their own, metrivo-vragen, which checks every line as it is typed; a set
lies in /etc/metrivo/Data (the school's), ~/.local/share/metrivo/Data (a
user's) or a Data folder where METRIVO is started, and metrivo-check checks
what a pupil gets.")
include(CPack)
