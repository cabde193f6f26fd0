# Run by CPack on the package's staged tree: Debian keeps the commands of games in /usr/games.
# The launcher finds its programs at the same depth from there.
file(GLOB staged_bin "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
if(NOT staged_bin)
  message(FATAL_ERROR "no usr/bin in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(RENAME "${staged_bin}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
