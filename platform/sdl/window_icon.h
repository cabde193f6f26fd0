#pragma once
// The window's own icon: the installed icon's target, drawn into the program by the build.

#include <SDL.h>

namespace vorkadel {

void setWindowIcon(SDL_Window* window);

}  // namespace vorkadel
