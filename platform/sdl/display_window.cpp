#include "platform/sdl/display_window.h"

#include <vector>

#include "platform/sdl/monitor_colours.h"
#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

constexpr int CGA_WIDTH = 640;
constexpr int HERCULES_WIDTH = 720;
constexpr std::int64_t NS_PER_SECOND_I = 1'000'000'000;
constexpr int FALLBACK_REFRESH_HZ = 60;

Size desktopSize() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {CGA_WIDTH, CGA_WIDTH * 3 / 4};
  return {usable.w, usable.h};
}

Size openingSize(const MachineSettings& settings) {
  const Size base =
      baseWindowSize(settings.adapter == VideoAdapter::Hercules ? HERCULES_WIDTH : CGA_WIDTH);
  const int zoom = settings.zoom > 0 ? settings.zoom : zoomToFit(base, desktopSize());
  return {base.width * zoom, base.height * zoom};
}

std::uint32_t argb(Rgb colour) {
  return 0xFF000000u | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 |
         colour.blue;
}

}  // namespace

std::unique_ptr<DisplayWindow> DisplayWindow::open(const MachineSettings& settings) {
  auto display = std::make_unique<DisplayWindow>();
  display->settings_ = settings;
  const Size size = openingSize(settings);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (settings.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
  display->window_.reset(SDL_CreateWindow("VORKADEL", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
  if (display->window_) {
    display->renderer_.reset(SDL_CreateRenderer(
        display->window_.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!display->renderer_) return nullptr;
  SDL_RenderClear(display->renderer_.get());
  SDL_RenderPresent(display->renderer_.get());
  return display;
}

void DisplayWindow::show(const ScreenImage& image) {
  upload(image);
  SDL_Renderer* renderer = renderer_.get();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const Placement shown = letterbox({width, height});
  scaleCrisp(shown);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect target{shown.x, shown.y, shown.size.width, shown.size.height};
  SDL_RenderCopy(renderer, crisp_.get(), nullptr, &target);
  SDL_RenderPresent(renderer);
}

// The text mode comes as 640 x 200 cells, the graphics modes at their own size.
void DisplayWindow::upload(const ScreenImage& image) {
  const GrayPicture picture = renderScreen(image);
  const Size size{picture.width, picture.height};
  if (!picture_ || !(size == pictureSize_)) {
    picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    pictureSize_ = size;
  }
  const std::uint32_t lit = argb(litColour(settings_.adapter, settings_.monitor, image.mode == 0));
  const std::uint32_t dark = argb({});
  std::vector<std::uint32_t> texels(picture.pixels.size());
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = picture.pixels[i] ? lit : dark;
  SDL_UpdateTexture(picture_.get(), nullptr, texels.data(),
                    size.width * static_cast<int>(sizeof(std::uint32_t)));
}

void DisplayWindow::scaleCrisp(Placement shown) {
  const Size size = crispSize(pictureSize_, shown.size);
  if (!crisp_ || !(size == crispSize_)) {
    crisp_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    SDL_SetTextureScaleMode(crisp_.get(), SDL_ScaleModeLinear);
    crispSize_ = size;
  }
  SDL_SetRenderTarget(renderer_.get(), crisp_.get());
  SDL_RenderCopy(renderer_.get(), picture_.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
}

void DisplayWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::int64_t DisplayWindow::refreshPeriodNs() const {
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window_.get());
  const bool known = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0;
  const int hz = known && mode.refresh_rate > 0 ? mode.refresh_rate : FALLBACK_REFRESH_HZ;
  return NS_PER_SECOND_I / hz;
}

}  // namespace vorkadel
