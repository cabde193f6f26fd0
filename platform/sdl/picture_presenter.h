#pragma once
// How the window's picture reaches the screen: through a GPU renderer, or drawn on the
// processor straight into the window's own pixels when no GPU draws.

#include "platform/host/png_file.h"
#include "platform/settings/monitor_colours.h"

namespace vorkadel {

class PicturePresenter {
 public:
  virtual ~PicturePresenter() = default;
  // Shows the picture letterboxed in the window, lit pixels in the colour. `whole` redraws all
  // of the window (it was resized or uncovered); otherwise only what changed since the last
  // picture may be redrawn.
  virtual void show(const GrayPicture& picture, Rgb lit, bool whole) = 0;
  // The renderer's device was lost and made anew (a driver's update, a GPU switched, Direct3D's
  // device removed): what lived on it is gone, and the next picture makes it again.
  virtual void deviceReset() {}
};

}  // namespace vorkadel
