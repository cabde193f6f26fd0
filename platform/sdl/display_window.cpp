/*
 * Opens the game's window and draws the emulated screen in it. open sizes the window from the
 * adapter and the zoom, then picks a presenter by what really does the drawing: a GPU renderer,
 * the window's own surface, or whatever renderer SDL still offers. show turns the screen into a
 * picture and hands it to that presenter with the monitor's lit colour. A display that open
 * returns has both a window and a presenter, which the other methods rely on without asking.
 */
#include "platform/sdl/display_window.h"

#include <string_view>

#include "platform/sdl/gpu_presenter.h"
#include "platform/settings/monitor_colours.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/sdl/window_icon.h"
#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

constexpr int CGA_WIDTH = 640;
constexpr int HERCULES_WIDTH = 720;
constexpr std::int64_t NS_PER_SECOND_I = 1'000'000'000;
// Stands in when SDL cannot tell the display's rate.
constexpr int FALLBACK_REFRESH_HZ = 60;

Size desktopSize() {
  SDL_Rect usable{};
  // Without the first display's bounds, a desktop of 640 x 480 is assumed.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {CGA_WIDTH, CGA_WIDTH * 3 / 4};
  return {usable.w, usable.h};
}

Size openingSize(const MachineSettings& settings) {
  const Size base =
      baseWindowSize(settings.adapter == VideoAdapter::Hercules ? HERCULES_WIDTH : CGA_WIDTH);
  // A zoom of 0 or less in the settings means that one is chosen to suit the desktop.
  const int zoom = settings.zoom > 0 ? settings.zoom : zoomToFit(base, desktopSize());
  return {base.width * zoom, base.height * zoom};
}

// OpenGL rasterised by the processor (Mesa's llvmpipe and softpipe, its older swrast).
bool isSoftwareRasterizer(std::string_view glRenderer) {
  for (const std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (glRenderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

// SDL's software renderer, or OpenGL without a GPU: tens of milliseconds a frame at full-HD.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be asked about is taken as a slow one, which gives the window's surface
  // its chance.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  // Renderers that are neither flagged as software nor built on OpenGL count as the GPU's without
  // a further look.
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  // The renderer's context is current on this thread.
  using GetString = const unsigned char* (*)(unsigned int);
  // OpenGL's own value for GL_RENDERER, so no OpenGL header is needed for this one query.
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  // With no name to go by, the renderer counts as the GPU's.
  return name != nullptr && isSoftwareRasterizer(reinterpret_cast<const char*>(name));
}

// A GPU renderer where one draws; else the window's own pixels, drawn on the processor; SDL's
// software renderer as the last resort.
std::unique_ptr<PicturePresenter> presenterFor(SDL_Window* window) {
  constexpr Uint32 FLAGS = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, FLAGS);
  if (renderer != nullptr && !drawsOnTheProcessor(renderer)) {
    return std::make_unique<GpuPresenter>(renderer);
  }
  // Must go before the surface is tried: SDL does not let a window's surface be used together with
  // a renderer, nor give a window a second renderer.
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (auto surface = SurfacePresenter::open(window)) return surface;
  // The same request as before, but now its renderer is accepted even if it draws on the
  // processor.
  renderer = SDL_CreateRenderer(window, -1, FLAGS);
  if (renderer == nullptr) return nullptr;
  return std::make_unique<GpuPresenter>(renderer);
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
    setWindowIcon(display->window_.get());
    display->presenter_ = presenterFor(display->window_.get());
  }
  // Covers a failed window as well, since no presenter is made without one. Giving up here also
  // destroys the window, if there is one.
  if (!display->presenter_) return nullptr;
  return display;
}

// The text mode comes as 640 x 200 cells, the graphics modes at their own size.
void DisplayWindow::show(const ScreenImage& image, bool whole) {
  const Rgb lit = litColour(settings_.adapter, settings_.monitor, image.mode == 0);
  presenter_->show(renderScreen(image), lit, whole);
}

void DisplayWindow::renderDeviceReset() {
  presenter_->deviceReset();
}

void DisplayWindow::toggleFullscreen() {
  // SDL's desktop fullscreen flag contains the bit of plain fullscreen, so either kind counts as
  // full and is switched back to a window.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::int64_t DisplayWindow::refreshPeriodNs() const {
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window_.get());
  const bool known = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0;
  // SDL gives a rate of 0 when it does not know it; the fallback also keeps the division below
  // from dividing by zero.
  const int hz = known && mode.refresh_rate > 0 ? mode.refresh_rate : FALLBACK_REFRESH_HZ;
  // Whole nanoseconds, rounded down: 60 Hz gives 16666666.
  return NS_PER_SECOND_I / hz;
}

}  // namespace vorkadel
