// The page's command interpreter, COMSPEC's COMMAND.COM, which the file services start by name
// through posix_spawnp. A browser starts no processes, so the one program of the game folder
// that the game runs, the Hercules driver, is built into it: the file services name the driver
// as './KWTHERC.COM' (quoted) once they have found it in the current directory, and running it
// makes the driver resident in the tab's session. Any other command cannot start.

#include <spawn.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/web/page_session.h"

namespace {

constexpr std::string_view INTERPRETER = "COMMAND.COM";

constexpr std::string_view DRIVER_COMMAND = "'./KWTHERC.COM'";
constexpr pid_t DRIVER_PROCESS = 1;

bool namesTheDriver(std::string_view command) {
  return command.size() == DRIVER_COMMAND.size() &&
         strncasecmp(command.data(), DRIVER_COMMAND.data(), command.size()) == 0;
}

// The file services run a command as `interpreter -c command`.
int interpret(std::string_view file, pid_t* pid, char* const argv[]) {
  if (file != INTERPRETER) return ENOENT;
  if (argv[0] == nullptr || argv[1] == nullptr || argv[2] == nullptr) return ENOENT;
  if (std::string_view(argv[1]) != "-c" || !namesTheDriver(argv[2])) return ENOENT;
  vorkadel::pageInstallDriver();
  if (pid != nullptr) *pid = DRIVER_PROCESS;
  return 0;
}

}  // namespace

namespace vorkadel {

void useThePagesCommandInterpreter() {
  setenv("COMSPEC", INTERPRETER.data(), 1);
}

}  // namespace vorkadel

extern "C" int posix_spawnp(pid_t* pid, const char* file,
                            const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const argv[],
                            char* const /*environment*/[]) {
  return interpret(file, pid, argv);
}
