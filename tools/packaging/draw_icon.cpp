// draw_icon: the program's icon, the target of the CGA screen seen round: white and black
// bands on a black disc, drawn as SVG or, smoothed, as a PNG of the size asked for; the
// maskable PNG (the web page's) is a black square with the disc inside the central circle
// that every launcher's mask keeps.
//   draw_icon --svg FILE.svg
//   draw_icon --png SIZE FILE.png
//   draw_icon --maskable-png SIZE FILE.png

#include <png.h>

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
// A maskable icon's safe zone: a circle of 40 % of the icon's size around the centre.
constexpr double MASKABLE_SAFE_RADIUS = 0.4;

// Lit or dark at a distance from the centre: the innermost ring that reaches it, since each
// ring is filled over the ones before it.
bool litAt(double distance) {
  bool lit = false;
  for (const TargetRing& ring : CGA_RINGS) {
    if (distance <= ring.radius) lit = ring.colour != 0;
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

// Grey and alpha per pixel, each the share of the pixel's subsamples; the disc fills the given
// share of the square's half width, and a maskable icon is opaque black around it.
std::vector<png_byte> iconPixels(int size, double discShare, bool opaque) {
  std::vector<png_byte> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 2);
  const double halfWidth = DISC_RADIUS / discShare;
  const double unitsPerSample = 2 * halfWidth / (size * SUBSAMPLES);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      int lit = 0;
      for (int sy = 0; sy < SUBSAMPLES; ++sy) {
        for (int sx = 0; sx < SUBSAMPLES; ++sx) {
          const double dx = ((x * SUBSAMPLES + sx) + 0.5) * unitsPerSample - halfWidth;
          const double dy = ((y * SUBSAMPLES + sy) + 0.5) * unitsPerSample - halfWidth;
          const double distance = std::hypot(dx, dy);
          if (distance > DISC_RADIUS) continue;
          ++inside;
          if (litAt(distance)) ++lit;
        }
      }
      const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(x)) *
                      2;
      const int samples = SUBSAMPLES * SUBSAMPLES;
      if (opaque) {
        pixels[at] = static_cast<png_byte>(255 * lit / samples);
        pixels[at + 1] = 255;
      } else {
        pixels[at] = static_cast<png_byte>(inside ? 255 * lit / inside : 0);
        pixels[at + 1] = static_cast<png_byte>(255 * inside / samples);
      }
    }
  }
  return pixels;
}

bool writeIconPng(const std::string& path, int size, bool maskable) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> pixels =
      maskable ? iconPixels(size, 2 * MASKABLE_SAFE_RADIUS, true) : iconPixels(size, 1, false);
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

}  // namespace
}  // namespace vorkadel

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool written = false;
  if (args.size() == 2 && args[0] == "--svg") {
    written = vorkadel::writeSvg(args[1]);
  } else if (args.size() == 3 && (args[0] == "--png" || args[0] == "--maskable-png")) {
    const int size = std::atoi(args[1].c_str());
    written = size > 0 && size <= vorkadel::MAX_SIZE &&
              vorkadel::writeIconPng(args[2], size, args[0] == "--maskable-png");
  } else {
    std::cerr << "usage: draw_icon --svg FILE.svg | --png SIZE FILE.png | --maskable-png SIZE "
                 "FILE.png\n";
    return 2;
  }
  if (!written) std::cerr << "draw_icon: cannot write " << args.back() << '\n';
  return written ? 0 : 1;
}
