// draw_icon: the program's icon (icon_pixels.h), drawn as SVG or as a PNG of the size asked
// for.
//   draw_icon --svg FILE.svg
//   draw_icon --png SIZE FILE.png
//   draw_icon --header SIZE FILE.h   the PNG's grey and alpha bytes, for the window's icon
//   draw_icon --maskable-png SIZE FILE.png   the web page's maskable icon
//   draw_icon --windows-icon FILE.ico   the icon of the Windows programs and their installer

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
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

// A PNG of the icon's pixels, channels each pixel's bytes of `pixels` (grey and alpha, or
// red, green, blue and alpha).
std::vector<std::uint8_t> encodePng(int size, int colourType, std::vector<std::uint8_t> pixels) {
  const std::size_t channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 2;
  std::vector<std::uint8_t> encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows;
  for (int y = 0; y < size; ++y) {
    rows.push_back(pixels.data() +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * channels);
  }
  const bool written = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
  if (written) {
    png_set_write_fn(
        png, &encoded,
        [](png_structp writer, png_bytep bytes, png_size_t length) {
          auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
          out->insert(out->end(), bytes, bytes + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  if (!written) encoded.clear();
  return encoded;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && static_cast<bool>(file.flush());
}

bool writeIconPng(const std::string& path, int size, std::vector<std::uint8_t> pixels) {
  return writeBytes(path, encodePng(size, PNG_COLOR_TYPE_GRAY_ALPHA, std::move(pixels)));
}

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The Windows icon: one PNG entry a size, as Windows reads them since Vista; in red, green,
// blue and alpha, the one PNG form that every part of the shell draws.
bool writeWindowsIcon(const std::string& path) {
  constexpr int SIZES[] = {16, 20, 24, 32, 40, 48, 64, 256};
  constexpr std::uint32_t HEADER_BYTES = 6;
  constexpr std::uint32_t ENTRY_BYTES = 16;
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const int size : SIZES) {
    std::vector<std::uint8_t> rgba;
    const std::vector<std::uint8_t> greyAlpha = iconPixels(size);
    for (std::size_t i = 0; i + 1 < greyAlpha.size(); i += 2) {
      rgba.insert(rgba.end(), {greyAlpha[i], greyAlpha[i], greyAlpha[i], greyAlpha[i + 1]});
    }
    pictures.push_back(encodePng(size, PNG_COLOR_TYPE_RGB_ALPHA, std::move(rgba)));
    if (pictures.back().empty()) return false;
  }
  std::vector<std::uint8_t> icon;
  appendLittleEndian(icon, 0, 2);
  appendLittleEndian(icon, 1, 2);  // an icon, not a cursor
  appendLittleEndian(icon, static_cast<std::uint32_t>(pictures.size()), 2);
  auto offset = static_cast<std::uint32_t>(HEADER_BYTES + ENTRY_BYTES * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto side = static_cast<std::uint32_t>(SIZES[i] % 256);  // 0 stands for 256
    appendLittleEndian(icon, side, 1);
    appendLittleEndian(icon, side, 1);
    appendLittleEndian(icon, 0, 2);   // no palette, reserved
    appendLittleEndian(icon, 1, 2);   // planes
    appendLittleEndian(icon, 32, 2);  // bits per pixel
    appendLittleEndian(icon, static_cast<std::uint32_t>(pictures[i].size()), 4);
    appendLittleEndian(icon, offset, 4);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const std::vector<std::uint8_t>& picture : pictures) {
    icon.insert(icon.end(), picture.begin(), picture.end());
  }
  return writeBytes(path, icon);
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
  } else if (args.size() == 2 && args[0] == "--windows-icon") {
    written = vorkadel::writeWindowsIcon(args[1]);
  } else if (args.size() == 3 &&
             (args[0] == "--png" || args[0] == "--maskable-png" || args[0] == "--header")) {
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
                 "FILE.png | --header SIZE FILE.h | --windows-icon FILE.ico\n";
    return 2;
  }
  if (!written) std::cerr << "draw_icon: cannot write " << args.back() << '\n';
  return written ? 0 : 1;
}
