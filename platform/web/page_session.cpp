/*
 * Forwards each call to the page's VorkadelPage script and keeps no state on this side.
 */
#include "platform/web/page_session.h"

#include <emscripten/emscripten.h>

EM_JS(int, vorkadel_page_driver_resident, (), { return VorkadelPage.driverResident() ? 1 : 0; });
EM_JS(void, vorkadel_page_install_driver, (), { VorkadelPage.installDriver(); });
// The await suspends the whole program through Asyncify, so the call returns only once the
// script's promise has resolved and the code after it finds the folder open.
EM_ASYNC_JS(void, vorkadel_page_open_game_folder, (), { await VorkadelPage.openGameFolder(); });
EM_JS(void, vorkadel_page_toggle_fullscreen, (), { VorkadelPage.toggleFullscreen(); });
EM_JS(void, vorkadel_page_program_ended, (int status), { VorkadelPage.programEnded(status); });

namespace vorkadel {

bool pageDriverResident() {
  return vorkadel_page_driver_resident() != 0;
}

void pageInstallDriver() {
  vorkadel_page_install_driver();
}

void pageOpenGameFolder() {
  vorkadel_page_open_game_folder();
}

void pageToggleFullscreen() {
  vorkadel_page_toggle_fullscreen();
}

void pageProgramEnded(int status) {
  vorkadel_page_program_ended(status);
}

}  // namespace vorkadel
