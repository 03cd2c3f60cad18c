# Run by cpack on the staged files before they are packed: Debian keeps games
# in /usr/games rather than /usr/bin.
set(stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(CPACK_GENERATOR STREQUAL "DEB" AND EXISTS "${stage}/bin/poronetta")
  file(MAKE_DIRECTORY "${stage}/games")
  file(RENAME "${stage}/bin/poronetta" "${stage}/games/poronetta")
  file(GLOB left "${stage}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${stage}/bin")
  endif()
endif()
