#pragma once
// The stand-in for the resident Hercules driver: running KWTHERC.COM leaves a marker in the
// user's runtime folder, which lives until the user logs out, as a resident driver lived until
// the machine was switched off. A program start finds the Hercules mode when the marker exists.

#include <string>

namespace vorkadel {

// $XDG_RUNTIME_DIR/vorkadel-hercules-driver, or /tmp/vorkadel-<uid>/hercules-driver without it.
std::string herculesDriverMarkerPath();
bool herculesDriverResident();
// Makes the driver resident; false (and a message in error) when the marker can't be written.
bool installHerculesDriver(std::string* error);

}  // namespace vorkadel
