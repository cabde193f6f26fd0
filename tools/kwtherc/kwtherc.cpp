// KWTHERC.COM: makes the Hercules graphics mode available to the game's next start, until the
// user logs out (or, without a runtime folder, until the machine restarts), as the resident
// driver did until the machine was switched off. The marker's folder: driver_marker.h.

#include <iostream>
#include <string>

#include "platform/host/driver_marker.h"

int main() {
  std::string error;
  if (!vorkadel::installHerculesDriver(&error)) {
    std::cerr << "KWTHERC: stuurprogramma niet geinstalleerd: " << error << '\n';
    return 1;
  }
  std::cout << "KWTHERC: Hercules stuurprogramma geinstalleerd.\n";
  return 0;
}
