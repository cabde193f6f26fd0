#pragma once
// The display modes: pixel size and the default circle aspect, 4/3 * H/W rounded to 1/256.

#include <array>
#include <cstdint>

namespace vorkadel {

struct ModeGeometry {
  std::int16_t mode = 0;
  int width = 0;  // 0 x 0 in the text mode
  int height = 0;
  std::int32_t defaultAspect = 0;  // in 256ths
};

inline constexpr std::array<ModeGeometry, 3> MODE_GEOMETRIES{{
    {0, 0, 0, 0},
    {2, 640, 200, 107},
    {3, 720, 348, 165},
}};

// The text mode's entry for a number that is no mode.
inline const ModeGeometry& modeGeometry(std::int16_t mode) {
  for (const ModeGeometry& geometry : MODE_GEOMETRIES) {
    if (geometry.mode == mode) return geometry;
  }
  return MODE_GEOMETRIES[0];
}

}  // namespace vorkadel
