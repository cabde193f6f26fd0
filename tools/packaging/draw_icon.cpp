// draw_icon: the program's icon (icon_pixels.h), drawn as SVG or as a PNG of the size asked
// for.
//   draw_icon --svg FILE.svg
//   draw_icon --png SIZE FILE.png
//   draw_icon --header SIZE FILE.h   the PNG's grey and alpha bytes, for the window's icon
//   draw_icon --maskable-png SIZE FILE.png   the web page's maskable icon

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "shooting/target_screen.h"
#include "tools/packaging/icon_pixels.h"

namespace vorkadel {
namespace {

// Bounds the memory: at two bytes a pixel the largest icon takes 1024 x 1024 x 2 bytes, or 2 MiB.
constexpr int MAX_SIZE = 1024;

bool writeSvg(const std::string& path) {
  std::ofstream file(path);
  // With a radius of 200 the view box is "-200 -200 400 400", which puts the origin in the middle,
  // so the circles need no centre of their own.
  file << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-"
       << ICON_DISC_RADIUS << " -" << ICON_DISC_RADIUS << ' ' << 2 * ICON_DISC_RADIUS << ' '
       << 2 * ICON_DISC_RADIUS << "\">\n  <circle r=\"" << ICON_DISC_RADIUS
       << "\" fill=\"#000\"/>\n";
  // SVG paints later circles over earlier ones, so this relies on the rings running from the
  // largest to the smallest.
  for (const TargetRing& ring : CGA_RINGS) {
    file << "  <circle r=\"" << ring.radius << "\" fill=\"" << (ring.colour ? "#fff" : "#000")
         << "\"/>\n";
  }
  file << "</svg>\n";
  // The flush brings out errors that buffering would still hide, such as a full disk. A file that
  // failed to open ends here as false too.
  return static_cast<bool>(file.flush());
}

// The pixels come by value because libpng takes pointers to writable rows; they must hold size x
// size x 2 bytes.
bool writeIconPng(const std::string& path, int size, std::vector<std::uint8_t> pixels) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows;
  // The rows are complete before setjmp, since a jump back runs no destructors and can lose
  // changes made to locals after it. At size 32, row 1 starts at byte 64.
  for (int y = 0; y < size; ++y) {
    rows.push_back(pixels.data() +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 2);
  }
  // On an error libpng jumps back to this setjmp, which then returns nonzero and makes the result
  // false. A null png leaves info null as well, so the jump buffer is not touched without a png.
  const bool written = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (written) {
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  // Success and failure both come through here, and libpng passes over null pointers.
  png_destroy_write_struct(&png, &info);
  return written;
}

bool writeIconHeader(const std::string& path, int size) {
  std::ofstream file(path);
  file << "#pragma once\n// The window's icon, drawn by draw_icon: grey and alpha bytes, row by "
          "row.\n"
       << "inline constexpr int WINDOW_ICON_SIZE = " << size << ";\n"
       << "inline constexpr unsigned char WINDOW_ICON_GREY_ALPHA[] = {";
  int column = 0;
  for (const std::uint8_t byte : iconPixels(size)) {
    // Breaks the line before bytes 0, 16, 32 and so on. Without the cast a byte would be written
    // as a character.
    file << (column++ % 16 == 0 ? "\n    " : " ") << static_cast<int>(byte) << ',';
  }
  file << "\n};\n";
  return static_cast<bool>(file.flush());
}

}  // namespace
}  // namespace vorkadel

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool written = false;
  if (args.size() == 2 && args[0] == "--svg") {
    written = vorkadel::writeSvg(args[1]);
  } else if (args.size() == 3 &&
             (args[0] == "--png" || args[0] == "--maskable-png" || args[0] == "--header")) {
    // Text that is not a number gives 0, which the range check below refuses; written then stays
    // false and the exit status is 1, not the 2 of a wrong command line.
    const int size = std::atoi(args[1].c_str());
    if (size > 0 && size <= vorkadel::MAX_SIZE) {
      if (args[0] == "--header") {
        written = vorkadel::writeIconHeader(args[2], size);
      } else {
        written = vorkadel::writeIconPng(
            args[2], size,
            args[0] == "--png" ? vorkadel::iconPixels(size) : vorkadel::maskableIconPixels(size));
      }
    }
  } else {
    std::cerr << "usage: draw_icon --svg FILE.svg | --png SIZE FILE.png | --maskable-png SIZE "
                 "FILE.png | --header SIZE FILE.h\n";
    return 2;
  }
  if (!written) std::cerr << "draw_icon: cannot write " << args.back() << '\n';
  return written ? 0 : 1;
}
