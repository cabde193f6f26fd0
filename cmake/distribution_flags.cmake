# The distribution's flags for what it ships: on Debian, dpkg-buildflags with every hardening
# feature (stack protector, fortified functions, relro and bind-now, position-independent
# executables). Included before any target, so that every compile and link takes them.
# Elsewhere the build is the compiler's own (a player's ./play off Debian).
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "no dpkg-buildflags (Debian's dpkg-dev): built without the distribution's flags")
  return()
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE distribution_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${distribution_CPPFLAGS} ${distribution_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${distribution_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${distribution_LDFLAGS}")
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
