# Installing the editor where Linux desktops look for it, and the Debian
# package made from that install:
#   cmake --install build/release --prefix /usr/local
#   cpack --config build/release/CPackConfig.cmake   (a .deb in the build folder)
#
# The program goes to bin/, its desktop entry to share/applications/, the
# shared-mime-info package of its file types to share/mime/packages/ and its
# icons to share/icons/hicolor/. The entry and the MIME package are written at
# build time from the model registry (tools/desktop-files); the icons are drawn
# by plavion-draw-pictures and committed under resources/desktop/icons/.
include(GNUInstallDirs)

set(PLAVION_PACKAGE_NAME telm-plavion-editor)
set(PLAVION_PACKAGE_MAINTAINER "TELM PLAVION Editor team <plavion-editor@telm.example>"
  CACHE STRING "Maintainer of the Debian package: name <address>")

set(plavion_desktop_dir "${PROJECT_SOURCE_DIR}/resources/desktop")
set(plavion_desktop_out "${PROJECT_BINARY_DIR}/desktop")
set(plavion_desktop_entry "${plavion_desktop_out}/${PLAVION_PACKAGE_NAME}.desktop")
set(plavion_mime_package "${plavion_desktop_out}/${PLAVION_PACKAGE_NAME}.xml")

add_custom_command(
  OUTPUT "${plavion_desktop_entry}" "${plavion_mime_package}"
  COMMAND plavion-make-desktop-files
    --strings "${PROJECT_SOURCE_DIR}/resources/strings/en/LocalizableStrings.xml"
              "${PROJECT_SOURCE_DIR}/resources/strings/ja/LocalizableStrings.xml"
    --entry-template "${plavion_desktop_dir}/${PLAVION_PACKAGE_NAME}.desktop.in"
    --entry "${plavion_desktop_entry}"
    --mime "${plavion_mime_package}"
  DEPENDS plavion-make-desktop-files
    "${plavion_desktop_dir}/${PLAVION_PACKAGE_NAME}.desktop.in"
    "${PROJECT_SOURCE_DIR}/resources/strings/en/LocalizableStrings.xml"
    "${PROJECT_SOURCE_DIR}/resources/strings/ja/LocalizableStrings.xml"
  COMMENT "Writing the desktop entry and the MIME package"
  VERBATIM)
add_custom_target(plavion-desktop-files ALL DEPENDS "${plavion_desktop_entry}" "${plavion_mime_package}")
# Where the tests find what the target writes.
set_target_properties(plavion-desktop-files PROPERTIES
  PLAVION_DESKTOP_ENTRY "${plavion_desktop_entry}"
  PLAVION_MIME_PACKAGE "${plavion_mime_package}")

# The changelog and the manual page go in compressed, without a time stamp in
# the gzip header, as Debian wants them.
configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in" "${plavion_desktop_out}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/${PLAVION_PACKAGE_NAME}.1" "${plavion_desktop_out}/${PLAVION_PACKAGE_NAME}.1" COPYONLY)
find_program(PLAVION_GZIP gzip REQUIRED)
set(plavion_compressed_docs)
foreach(doc IN ITEMS changelog ${PLAVION_PACKAGE_NAME}.1)
  add_custom_command(
    OUTPUT "${plavion_desktop_out}/${doc}.gz"
    COMMAND "${PLAVION_GZIP}" -9 -n -f -k "${plavion_desktop_out}/${doc}"
    DEPENDS "${plavion_desktop_out}/${doc}"
    VERBATIM)
  list(APPEND plavion_compressed_docs "${plavion_desktop_out}/${doc}.gz")
endforeach()
add_custom_target(plavion-package-docs ALL DEPENDS ${plavion_compressed_docs})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS plavion-editor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${plavion_desktop_entry}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${plavion_mime_package}" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(DIRECTORY "${plavion_desktop_dir}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${plavion_desktop_out}/${PLAVION_PACKAGE_NAME}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/debian/copyright" "${plavion_desktop_out}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${PLAVION_PACKAGE_NAME}")

# The Debian package. Its dependencies are what dpkg-shlibdeps finds the
# program linked against, plus the X libraries JUCE opens by their sonames at
# run time, which no linker sees. JUCE opens WebKitGTK and GTK for the
# companion-software page by their unversioned names, which only the -dev
# packages provide; without them that page stays empty, so they are
# recommended, as is xdg-open for the links the editor hands to the browser.
# No maintainer scripts: the packages that keep the desktop, MIME and icon
# caches (desktop-file-utils, shared-mime-info, the icon theme) watch these
# folders with dpkg triggers and refresh them after the install.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${PLAVION_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "TELM")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for TELM USB-MIDI controllers and step sequencer")
set(CPACK_PACKAGE_DESCRIPTION [=[
Finds a connected TELM controller among the MIDI ports, reads its settings
over SysEx, shows them on a picture of its front panel, lets the user change
them with undo, writes them back, and keeps them in files and SysEx dumps.
Data files open in it from the file manager.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLAVION_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxrender1, libxrandr2, libxinerama1, libxcursor1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libwebkit2gtk-4.0-dev, libgtk-3-dev, xdg-utils, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
