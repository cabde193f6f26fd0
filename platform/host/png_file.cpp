/*
 * Converts between 8-bit grey pictures in memory and PNG files through libpng. Writing hands over
 * one row at a time, and libpng's errors jump back into writePng; reading uses the simplified
 * png_image calls, which return failure instead. In both directions the rows lie top to bottom
 * without padding, width bytes each.
 */
#include "platform/host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/host_names.h"

namespace vorkadel {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void setError(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
}

}  // namespace

bool writePng(const std::string& path, const GrayPicture& picture,
              std::optional<PixelAspect> aspect, std::string* error) {
  // The rows are later addressed as y * width with no further check, so the size must match
  // exactly: 320 x 200 needs 64,000 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
    setError(error, "empty picture");
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(openHostFile(path, "wb"));
  if (!file) {
    setError(error, std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info stays null when png could not be created.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    setError(error, "out of memory");
    return false;
  }
  // libpng reports its failures by longjmp; nothing with a destructor lives below this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    setError(error, "write failed");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (aspect)
    png_set_pHYs(png, info, aspect->x_per_metre, aspect->y_per_metre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + std::size_t(y) * std::size_t(picture.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // FileCloser ignores the result of fclose, so the buffered bytes are pushed out here, while a
  // full disk can still be reported.
  if (std::fflush(file.get()) != 0) {
    setError(error, std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<GrayPicture> readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format; libpng converts
  // colour to grey to meet it.
  image.format = PNG_FORMAT_GRAY;
  GrayPicture picture;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace vorkadel
