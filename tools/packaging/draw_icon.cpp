// draw_icon: the program's icon, the target of the CGA screen seen round: white and black
// bands on a black disc, drawn as SVG or, smoothed, as a PNG of the size asked for (with
// fewer, thicker bands where the ten rings would blur).
//   draw_icon --svg FILE.svg
//   draw_icon --png SIZE FILE.png
//   draw_icon --header SIZE FILE.h   the PNG's grey and alpha bytes, for the window's icon

#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "shooting/target_screen.h"

namespace vorkadel {
namespace {

// The black disc behind the rings reaches a little beyond the outermost ring.
constexpr double DISC_RADIUS = 200;
constexpr int SUBSAMPLES = 8;  // per pixel and axis
constexpr int MAX_SIZE = 1024;

// A disc of one colour, filled over the larger ones before it.
struct Band {
  double radius = 0;
  bool lit = false;
};

// Under 32 pixels ten rings of a pixel or less blur into a grey disc: a small icon has three
// bands, each two pixels or more at 16, with the dark rim that sets it off a light panel and a
// lit band that sets it off a dark one.
constexpr int SMALL_ICON_LIMIT = 32;
constexpr std::array<Band, 3> SMALL_ICON_BANDS{{{170, true}, {110, false}, {50, true}}};

std::vector<Band> bandsFor(int size) {
  if (size < SMALL_ICON_LIMIT) return {SMALL_ICON_BANDS.begin(), SMALL_ICON_BANDS.end()};
  std::vector<Band> bands;
  for (const TargetRing& ring : CGA_RINGS) {
    bands.push_back({ring.radius, ring.colour != 0});
  }
  return bands;
}

// Lit or dark at a distance from the centre: the innermost band that reaches it.
bool litAt(const std::vector<Band>& bands, double distance) {
  bool lit = false;
  for (const Band& band : bands) {
    if (distance <= band.radius) lit = band.lit;
  }
  return lit;
}

bool writeSvg(const std::string& path) {
  std::ofstream file(path);
  file << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-"
       << DISC_RADIUS << " -" << DISC_RADIUS << ' ' << 2 * DISC_RADIUS << ' ' << 2 * DISC_RADIUS
       << "\">\n  <circle r=\"" << DISC_RADIUS << "\" fill=\"#000\"/>\n";
  for (const TargetRing& ring : CGA_RINGS) {
    file << "  <circle r=\"" << ring.radius << "\" fill=\"" << (ring.colour ? "#fff" : "#000")
         << "\"/>\n";
  }
  file << "</svg>\n";
  return static_cast<bool>(file.flush());
}

// Grey and alpha per pixel, each the share of the pixel's subsamples.
std::vector<png_byte> iconPixels(int size) {
  std::vector<png_byte> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 2);
  const double unitsPerSample = 2 * DISC_RADIUS / (size * SUBSAMPLES);
  const std::vector<Band> bands = bandsFor(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      int lit = 0;
      for (int sy = 0; sy < SUBSAMPLES; ++sy) {
        for (int sx = 0; sx < SUBSAMPLES; ++sx) {
          const double dx = ((x * SUBSAMPLES + sx) + 0.5) * unitsPerSample - DISC_RADIUS;
          const double dy = ((y * SUBSAMPLES + sy) + 0.5) * unitsPerSample - DISC_RADIUS;
          const double distance = std::hypot(dx, dy);
          if (distance > DISC_RADIUS) continue;
          ++inside;
          if (litAt(bands, distance)) ++lit;
        }
      }
      const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(x)) *
                      2;
      pixels[at] = static_cast<png_byte>(inside ? 255 * lit / inside : 0);
      pixels[at + 1] = static_cast<png_byte>(255 * inside / (SUBSAMPLES * SUBSAMPLES));
    }
  }
  return pixels;
}

bool writeIconPng(const std::string& path, int size) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> pixels = iconPixels(size);
  std::vector<png_bytep> rows;
  for (int y = 0; y < size; ++y) {
    rows.push_back(pixels.data() +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 2);
  }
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
  for (const png_byte byte : iconPixels(size)) {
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
  } else if (args.size() == 3 && (args[0] == "--png" || args[0] == "--header")) {
    const int size = std::atoi(args[1].c_str());
    written = size > 0 && size <= vorkadel::MAX_SIZE &&
              (args[0] == "--png" ? vorkadel::writeIconPng(args[2], size)
                                  : vorkadel::writeIconHeader(args[2], size));
  } else {
    std::cerr << "usage: draw_icon --svg FILE.svg | --png SIZE FILE.png | --header SIZE FILE.h\n";
    return 2;
  }
  if (!written) std::cerr << "draw_icon: cannot write " << args.back() << '\n';
  return written ? 0 : 1;
}
