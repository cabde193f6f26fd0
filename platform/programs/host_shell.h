#pragma once
// How the host's command interpreter is told to run one command line.

#include <string>
#include <vector>

namespace vorkadel {

// The host's counterpart of \COMMAND.COM when COMSPEC names no interpreter.
const char* defaultInterpreter();

// The interpreter's arguments that run the command, as /C did for COMMAND.COM.
std::vector<std::string> interpreterArguments(const std::string& command);

// The command word that starts the program of that name in the current directory, quoted so
// that the interpreter takes it for one word.
std::string programInCurrentFolder(const std::string& name);

}  // namespace vorkadel
