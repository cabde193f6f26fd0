#pragma once
// Writing pictures as PNG files (snapshots, screenshots, golden images) and reading them back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorkadel {

struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height grey values
};

// Pixel aspect for the pHYs chunk: pixels per metre horizontally and vertically.
struct PixelAspect {
  std::uint32_t x_per_metre = 0;
  std::uint32_t y_per_metre = 0;
};

// 8-bit greyscale. False (with errno-style message in `error`) when the file can't be written.
bool writePng(const std::string& path, const GrayPicture& picture,
              std::optional<PixelAspect> aspect = std::nullopt, std::string* error = nullptr);
// Reads an 8-bit greyscale or RGB(A) PNG as grey values; nullopt when unreadable.
std::optional<GrayPicture> readPng(const std::string& path);

}  // namespace vorkadel
