// KWTHERC.COM: makes the Hercules graphics mode available to the game's next start, until the
// user logs out, as the resident driver did until the machine was switched off.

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
