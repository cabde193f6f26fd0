# The Debian package: CPack's DEB generator over the same install rules, under /usr, its
# dependencies read off the linked shared libraries by dpkg-shlibdeps. tools/package-deb runs it.

set(VORKADEL_MAINTAINER "The VORKADEL developers <vorkadel@vorkadel.nl>" CACHE STRING
  "The Debian package's maintainer, as 'Name <address>'")

# Debian's copyright file: the licence in the machine-readable format, MIT called Expat there.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*(Permission is hereby granted)" "\\1" licence_terms "${licence}")
string(STRIP "${licence_terms}" licence_terms)
string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n" "\n " licence_terms "${licence_terms}")
file(WRITE ${generated}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: VORKADEL\n"
  "Source: ${VORKADEL_HOMEPAGE}\n\n"
  "Files: *\n"
  "Copyright: 2026 The VORKADEL developers\n"
  "License: Expat\n ${licence_terms}\n")
install(FILES ${generated}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND sh -c "gzip -9nc '${CMAKE_CURRENT_SOURCE_DIR}/changelog' > '${generated}/changelog.gz'"
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorkadel)
set(CPACK_PACKAGE_VENDOR "The VORKADEL developers")
set(CPACK_PACKAGE_CONTACT "${VORKADEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "target shooting as on a 1980s PC, with Dutch texts")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian_games.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORKADEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A dot wanders over a target of ten rings; press the space bar to fire, and
the shot lands where the dot is. Twenty-five shots make a game, and the six
best totals are kept with their players' names.
.
The screens, the Dutch texts, the tones of the PC speaker, the timings and
the high-score file are those of the old program, on a colour graphics
adapter or a Hercules card. The window, the sound and the keyboard behave
like modern software. vorkadel-script runs the game scripted on a virtual
machine.")
include(CPack)
