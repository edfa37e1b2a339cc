#pragma once

#include "app/command_line.h"

namespace tf {

struct Content;

// The game in its window: the game scene, the frame loop and the device backend. Prints why and
// returns 1 when no window can be opened.
int RunWindowed(const CommandLine& options, Content& content);

}  // namespace tf
