# The resources every Windows program of the game carries: the manifest (tools/windows/
# program.manifest.in), the game's icon and the version, compiled by windres from
# program.rc.in. The icon is drawn by the build's icon drawer, under wine as the build runs it.
set(windows_icon ${PROJECT_BINARY_DIR}/generated/vorkadel.ico)
add_custom_command(OUTPUT ${windows_icon}
  COMMAND draw_icon --windows-icon ${windows_icon}
  DEPENDS draw_icon VERBATIM)
add_custom_target(windows_icon DEPENDS ${windows_icon})

string(REPLACE "." "," version_commas "${PROJECT_VERSION}.0")

#   vorkadel_program_resources(TARGET FILE DESCRIPTION)
# FILE is the name a player sees the program under (VORKADEL.EXE, KWTHERC.COM).
function(vorkadel_program_resources target file description)
  set(PROGRAM_FILE ${file})
  set(PROGRAM_NAME ${target})
  set(PROGRAM_DESCRIPTION ${description})
  set(PROGRAM_VERSION_4 "${PROJECT_VERSION}.0")
  set(PROGRAM_VERSION_COMMAS ${version_commas})
  set(PROGRAM_ICON ${windows_icon})
  set(folder ${PROJECT_BINARY_DIR}/generated/resources/${target})
  set(PROGRAM_MANIFEST ${folder}/program.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/tools/windows/program.manifest.in ${PROGRAM_MANIFEST}
    @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/tools/windows/program.rc.in ${folder}/program.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/program.rc)
  set_source_files_properties(${folder}/program.rc TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${windows_icon};${PROGRAM_MANIFEST}")
  add_dependencies(${target} windows_icon)
endfunction()
