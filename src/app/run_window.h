#pragma once

#include <vector>

#include "app/command_line.h"
#include "automation/script.h"

namespace tf {

struct Content;

// The game in its window: the game scene, the frame loop and the device backend. Prints why and
// returns 1 when no window can be opened. With --script the script drives it at a fixed 1/60 s a
// frame and its outcome is the exit code.
int RunWindowed(const CommandLine& options, Content& content, std::vector<ScriptCommand> script = {});

}  // namespace tf
