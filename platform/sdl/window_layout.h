#pragma once
// Where the picture goes in the window: the old monitor's 4:3 shape, letterboxed on black,
// first scaled up by whole numbers (crisp pixels), then smoothly to its place; or, with whole
// pixels only, as large as whole factors fit, centred on black.

#include "platform/settings/machine_settings.h"

namespace vorkadel {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Placement {
  int x = 0;
  int y = 0;
  Size size;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The window at zoom 1: the adapter's width, three quarters of it high.
Size baseWindowSize(int adapterWidth);
// The largest whole zoom at which the base size fits the desktop; at least 1.
int zoomToFit(Size base, Size desktop);
// The largest 4:3 area centred in the window.
Placement letterbox(Size window);
// The picture scaled up by whole factors, per axis, to at least the area it is shown in.
Size crispSize(Size picture, Size shown);
// Where the picture is shown in the window by the scale setting: whole pixels centred where
// any fit, else (and smooth) the letterbox.
Placement picturePlace(Size picture, Size window, Scale scale);

}  // namespace vorkadel
