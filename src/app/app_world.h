#pragma once

#include "app/command_line.h"

namespace tf {

class World;
struct Content;

// Where a run keeps its saved data: the player's store, or memory (runs that must leave no trace).
enum class StoreChoice { PlayerStore, MemoryUnlessGiven };

// Readies a new world for any run: the preference store (--prefs, else as `store` says), the
// content's string tables and the first-run system language of --lang.
void PrepareWorld(World& world, const CommandLine& options, const Content& content, StoreChoice store);

}  // namespace tf
