// The game in a web page: the browser machine running the whole program.

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/web/web_pc.h"

int main() {
  vorkadel::ShotWatch shots;
  return vorkadel::runOnWebPage([](vorkadel::Pc& pc) { vorkadel::runVorkadel(pc); }, shots);
}
