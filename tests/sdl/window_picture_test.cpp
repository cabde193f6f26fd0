// What the window shows, read back from it, against the video memory scaled by the window's
// rule: on both ways a picture reaches the window, in SDL's offscreen video driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/gpu_presenter.h"
#include "platform/sdl/surface_presenter.h"
#include "tests/sdl/shown_picture.h"

namespace vorkadel {
namespace {

// SDL's video drivers and Mesa's keep memory to the end, which the leak checker would report.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
struct UncheckedForLeaks {
  UncheckedForLeaks() {
    if (__lsan_disable) __lsan_disable();
  }
  ~UncheckedForLeaks() {
    if (__lsan_enable) __lsan_enable();
  }
};

constexpr Rgb AMBER{255, 176, 0};
// A GPU's or SDL's own rounding of the blend, in steps of a colour channel.
constexpr int TOLERANCE = 12;

class WindowPicture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const UncheckedForLeaks unchecked;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SurfacePresenter::useTheWindowsOwnPixels();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  void open(Size size) {
    const UncheckedForLeaks unchecked;
    window_.reset(SDL_CreateWindow("VORKADEL", 0, 0, size.width, size.height, 0));
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }

  // The window's pixels as presented, as 0xRRGGBB.
  std::vector<std::uint32_t> windowSurfacePixels() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    return converted(surface->pixels, surface->pitch, surface->format->format, surface->w,
                     surface->h);
  }

  // Every picture of the sequence through a renderer of the driver, at every size; a driver
  // that gives no renderer passes only when it need not be there.
  void expectRendererShowsTheWholePicture(const char* driver, bool needed);

  static std::vector<std::uint32_t> rendererPixels(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width * height));
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4),
        0)
        << SDL_GetError();
    return converted(argb.data(), width * 4, SDL_PIXELFORMAT_ARGB8888, width, height);
  }

  // Every pixel of the window against the picture letterboxed and scaled, lit in the colour;
  // the first that differs, and how many do.
  static std::string mismatches(const std::vector<std::uint32_t>& shown, Size window,
                                const GrayPicture& picture) {
    const Placement place = letterbox(window);
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        const int px = x - place.x, py = y - place.y;
        const bool inside = px >= 0 && py >= 0 && px < place.size.width && py < place.size.height;
        const double share = inside ? gpuShare(picture, place.size, px, py) / 256 : 0;
        const std::uint32_t got = shown[static_cast<std::size_t>(y * window.width + x)];
        const int channels[3][2] = {{AMBER.red, static_cast<int>(got >> 16 & 0xFF)},
                                    {AMBER.green, static_cast<int>(got >> 8 & 0xFF)},
                                    {AMBER.blue, static_cast<int>(got & 0xFF)}};
        bool same = true;
        for (const auto& [full, value] : channels) {
          same = same && std::abs(static_cast<int>(std::lround(full * share)) - value) <= TOLERANCE;
        }
        if (same) continue;
        if (count++ == 0) {
          first << " first at x " << x << ", y " << y << ": expected share " << share << ", got 0x"
                << std::hex << got;
        }
      }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first.str();
  }

  struct Destroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  std::unique_ptr<SDL_Window, Destroyer> window_;

 private:
  static std::vector<std::uint32_t> converted(const void* pixels, int pitch, Uint32 format,
                                              int width, int height) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width * height));
    EXPECT_EQ(SDL_ConvertPixels(width, height, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                                argb.data(), width * 4),
              0)
        << SDL_GetError();
    for (std::uint32_t& pixel : argb) pixel &= 0xFFFFFF;
    return argb;
  }
};

// A picture, then one that differs from it in rows far apart (so that a redraw of only the
// first changed row, or of the changed rows' first stretch, shows).
std::vector<GrayPicture> pictureSequence(Size size) {
  GrayPicture first = patterned(size, 1);
  GrayPicture second = first;
  const GrayPicture other = patterned(size, 2);
  for (const int row : {3, 4, 5, size.height / 2, size.height - 1}) {
    std::copy_n(other.pixels.begin() + row * size.width, size.width,
                second.pixels.begin() + row * size.width);
  }
  return {first, second, patterned(size, 3)};
}

struct Sizes {
  Size picture;
  Size window;
};
// The CGA picture in a window of its own shape; small pictures with other whole factors,
// letterboxed and pillarboxed.
const Sizes SIZES[] = {{{640, 200}, {800, 600}}, {{72, 35}, {300, 160}}, {{64, 20}, {150, 190}}};

testing::Message sizesNamed(const Sizes& sizes) {
  return testing::Message() << sizes.picture.width << "x" << sizes.picture.height << " in "
                            << sizes.window.width << "x" << sizes.window.height;
}

TEST_F(WindowPicture, TheWindowsOwnPixelsShowEveryChangedRow) {
  for (const Sizes& sizes : SIZES) {
    SCOPED_TRACE(sizesNamed(sizes));
    open(sizes.window);
    auto presenter = SurfacePresenter::open(window_.get(), Scale::Smooth);
    ASSERT_NE(presenter, nullptr);
    bool whole = true;
    for (const GrayPicture& picture : pictureSequence(sizes.picture)) {
      presenter->show(picture, AMBER, whole);
      whole = false;
      EXPECT_EQ(mismatches(windowSurfacePixels(), sizes.window, picture), "");
    }
  }
}

void WindowPicture::expectRendererShowsTheWholePicture(const char* driver, bool needed) {
  for (const Sizes& sizes : SIZES) {
    SCOPED_TRACE(sizesNamed(sizes) << ", " << driver);
    open(sizes.window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
      EXPECT_FALSE(needed) << SDL_GetError();
      continue;
    }
    GpuPresenter presenter(renderer, Scale::Smooth);
    for (const GrayPicture& picture : pictureSequence(sizes.picture)) {
      presenter.show(picture, AMBER, false);
      EXPECT_EQ(mismatches(rendererPixels(renderer), sizes.window, picture), "");
    }
  }
}

TEST_F(WindowPicture, TheSoftwareRendererShowsTheWholePicture) {
  const UncheckedForLeaks unchecked;
  expectRendererShowsTheWholePicture("software", true);
}

// After the renderer's device was lost its textures are made anew: the pictures that follow
// show whole, at another size too.
TEST_F(WindowPicture, TheRendererShowsThePicturesAfterADeviceReset) {
  const UncheckedForLeaks unchecked;
  open({300, 160});
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_Renderer* renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  GpuPresenter presenter(renderer, Scale::Smooth);
  presenter.show(patterned({72, 35}, 1), AMBER, true);
  for (const Size size : {Size{72, 35}, Size{64, 20}}) {
    presenter.deviceReset();
    const GrayPicture picture = patterned(size, 4);
    presenter.show(picture, AMBER, true);
    EXPECT_EQ(mismatches(rendererPixels(renderer), {300, 160}, picture), "");
  }
}

// Where the machine has OpenGL (Mesa's llvmpipe does).
TEST_F(WindowPicture, AnOpenGlRendererShowsTheWholePicture) {
  const UncheckedForLeaks unchecked;
  for (const char* driver : {"opengl", "opengles2"}) {
    expectRendererShowsTheWholePicture(driver, false);
  }
}

// The shown pixels that are neither black nor the lit colour; and those that differ from the
// picture enlarged by the factors at the place, black around it.
struct WholePixelCheck {
  int between = 0;
  int wrong = 0;
};
WholePixelCheck checkWholePixels(const std::vector<std::uint32_t>& shown, Size window,
                                 const GrayPicture& picture, Placement place) {
  const std::uint32_t lit = std::uint32_t{AMBER.red} << 16 | AMBER.green << 8 | AMBER.blue;
  const int kx = place.size.width / picture.width, ky = place.size.height / picture.height;
  WholePixelCheck check;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const int px = (x - place.x) / kx, py = (y - place.y) / ky;
      const bool inside = x >= place.x && y >= place.y && px < picture.width && py < picture.height;
      const bool on = inside && picture.pixels[static_cast<std::size_t>(py * picture.width + px)];
      const std::uint32_t got = shown[static_cast<std::size_t>(y * window.width + x)];
      check.between += got != 0 && got != lit;
      check.wrong += got != (on ? lit : 0u);
    }
  }
  return check;
}

// With whole pixels only the window shows the two colours and nothing between, each game
// pixel one by two screen pixels in this window, centred; smoothly fitted, the same picture has
// greys.
TEST_F(WindowPicture, WholePixelsShowOnlyTheTwoColoursSmoothOnesBlend) {
  const UncheckedForLeaks unchecked;
  const Size window{1366, 768};
  const Placement place{363, 184, {640, 400}};
  const GrayPicture picture = patterned({640, 200}, 5);
  open(window);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  for (const Scale scale : {Scale::Whole, Scale::Smooth}) {
    SCOPED_TRACE(scale == Scale::Whole ? "whole" : "smooth");
    SDL_Renderer* renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    GpuPresenter presenter(renderer, scale);
    presenter.show(picture, AMBER, true);
    const WholePixelCheck check =
        checkWholePixels(rendererPixels(renderer), window, picture, place);
    if (scale == Scale::Whole) {
      EXPECT_EQ(check.between, 0) << "through a renderer";
      EXPECT_EQ(check.wrong, 0) << "through a renderer";
    } else {
      EXPECT_GT(check.between, 10000) << "through a renderer";
    }
  }
  open(window);
  for (const Scale scale : {Scale::Whole, Scale::Smooth}) {
    SCOPED_TRACE(scale == Scale::Whole ? "whole" : "smooth");
    SurfacePresenter presenter(window_.get(), scale);
    presenter.show(picture, AMBER, true);
    const WholePixelCheck check = checkWholePixels(windowSurfacePixels(), window, picture, place);
    if (scale == Scale::Whole) {
      EXPECT_EQ(check.between, 0) << "in the window's own pixels";
      EXPECT_EQ(check.wrong, 0) << "in the window's own pixels";
    } else {
      EXPECT_GT(check.between, 10000) << "in the window's own pixels";
    }
  }
}

// Pixels that could not be had at one frame are drawn at the next, whole or in part.
bool failLocks = false;
bool lockUnlessFailing(SDL_Surface* surface) {
  return !failLocks && SurfacePresenter::lockPixels(surface);
}

TEST_F(WindowPicture, RowsWhosePixelsCouldNotBeHadAreDrawnNextTime) {
  const Size window{800, 600};
  open(window);
  SurfacePresenter presenter(window_.get(), Scale::Smooth, lockUnlessFailing);
  const std::vector<GrayPicture> pictures = pictureSequence({640, 200});
  failLocks = true;
  presenter.show(pictures[0], AMBER, true);
  failLocks = false;
  presenter.show(pictures[0], AMBER, false);
  EXPECT_EQ(mismatches(windowSurfacePixels(), window, pictures[0]), "") << "whole";

  failLocks = true;
  presenter.show(pictures[1], AMBER, false);
  failLocks = false;
  presenter.show(pictures[1], AMBER, false);
  EXPECT_EQ(mismatches(windowSurfacePixels(), window, pictures[1]), "") << "changed rows";
}

}  // namespace
}  // namespace vorkadel
