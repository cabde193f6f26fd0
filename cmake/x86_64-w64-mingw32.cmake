# 64-bit Windows with Debian's mingw-w64 (the posix thread model, for std::thread); the programs
# run under wine. SDL2, libpng and zlib for Windows come from tools/windows-deps, built once per
# machine from Debian's sources of the versions installed for Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The wine64 loader, started as every Windows program of the build is (the wine wrapper would
# print a notice on every start).
get_filename_component(wine_start ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-start ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_start})

if(NOT VORKADEL_WINDOWS_DEPS)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/windows-deps
    OUTPUT_VARIABLE deps_output RESULT_VARIABLE deps_result)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "tools/windows-deps failed")
  endif()
  string(REGEX REPLACE ".*\n([^\n]+)\n?$" "\\1" deps_prefix "\n${deps_output}")
  set(VORKADEL_WINDOWS_DEPS ${deps_prefix} CACHE PATH "SDL2, libpng and zlib built for Windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORKADEL_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${VORKADEL_WINDOWS_DEPS} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked in: a program needs only KERNEL32, msvcrt and,
# for the game, SDL2.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# GCC 12 reports a false -Wrestrict in std::string's concatenation from -O2 on.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -Wno-restrict" CACHE STRING "Flags of the release build")
