# Installation and packaging of the toolset.
#
# `cmake --install` puts the three programs into bin, a manual page for
# each into man1, and the example designs with the default DORCOMM.DAT
# into share/kvr-toolset. `cpack -G DEB` builds a Debian package of the
# same tree.

# KVR_TOOLSET_NAME and KVR_SHARE_DIR come from the top CMakeLists.txt.

install(TARGETS korvex dorlink dorsetup
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(kvr_manual_pages
    ${CMAKE_SOURCE_DIR}/doc/korvex.1
    ${CMAKE_SOURCE_DIR}/doc/dorlink.1
    ${CMAKE_SOURCE_DIR}/doc/dorsetup.1)
install(FILES ${kvr_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Each manual page names the toolset's version in its heading; one that
# names another stops the configuration.
foreach(page IN LISTS kvr_manual_pages)
  file(STRINGS ${page} heading LIMIT_COUNT 1 REGEX "^\\.TH ")
  if(NOT heading MATCHES "\"KVR toolset ${PROJECT_VERSION}\"")
    file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${page})
    message(FATAL_ERROR "${shown}: the heading does not name KVR toolset ${PROJECT_VERSION}: ${heading}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kvr_manual_pages})

# DORCOMM.DAT must exist before either link program is first used; the
# user copies this one (9600,"None",8,1) into the working directory.
install(FILES ${CMAKE_SOURCE_DIR}/link/DORCOMM.DAT
  DESTINATION ${KVR_SHARE_DIR})

# Example designs, ready to assemble.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
  DESTINATION ${KVR_SHARE_DIR}/examples
  PATTERN ".*" EXCLUDE)

# The programmer stand-in, for trying dorlink without hardware.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/
  DESTINATION ${KVR_SHARE_DIR}/tools
  USE_SOURCE_PERMISSIONS
  PATTERN ".*" EXCLUDE
  PATTERN "__pycache__" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KVR_TOOLSET_NAME})

# Debian package.
set(CPACK_PACKAGE_NAME ${KVR_TOOLSET_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_CONTACT "KVR toolset maintainers <kvr-toolset@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "logic assembler and programmer link for KVR PROM devices")
set(CPACK_PACKAGE_DESCRIPTION
  "korvex assembles KVR logic designs (Boolean and arithmetic equations with a function table) into truth tables and Intel HEX or ASCII hex programming data. dorlink is a terminal to a device programmer on a serial port that sends one file on F1; dorsetup edits the serial parameters in DORCOMM.DAT.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${KVR_TOOLSET_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3")
# The link programs need the wide ncurses runtime; the dependencies are
# taken from the programs themselves when dpkg-shlibdeps is at hand, and
# declared by hand otherwise.
find_program(KVR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KVR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libncursesw6 (>= 6), libtinfo6 (>= 6)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "__pycache__")

include(CPack)
