# 64-bit ARM Linux with Debian's cross compiler; the programs run under qemu-user, which takes
# the C and C++ runtimes from the cross compiler's folder and libpng from Debian's arm64 package.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The loader comes from the cross folder; without the library path it would take the C library
# of Debian's arm64 package beside libpng, of another build than the loader, and every new
# thread would hang in it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu
  -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)

# -O1 compiles a fifth faster than -O2, and the tests under qemu take no longer; -O0 makes them
# seven times slower, and at -O3 GCC 12 reports a false -Wrestrict in std::string's concatenation.
set(CMAKE_CXX_FLAGS_RELEASE "-O1 -DNDEBUG" CACHE STRING "Flags of the release build")
