// VORKADEL.EXE: the game on the real machine.

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/sdl/real_pc.h"

int main(int argc, char** argv) {
  vorkadel::ShotWatch shots;
  return vorkadel::runOnRealMachine(
      argc, argv, [](vorkadel::Pc& pc) { vorkadel::runVorkadel(pc); }, shots);
}
