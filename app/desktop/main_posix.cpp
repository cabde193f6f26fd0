// VORKADEL.EXE: the game on the real machine, started in its game folder.

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/desktop/desktop_pc.h"

int main(int argc, char** argv) {
  vorkadel::ShotWatch shots;
  return vorkadel::runOnDesktop(
      argv[0], {argv + 1, argv + argc}, [](vorkadel::Pc& pc) { vorkadel::runVorkadel(pc); }, shots);
}
