#pragma once

#include <memory>

#include "platform/preference_store.h"

namespace tf::web {

// The player's store in the browser's database, one record per key, as the page read it before
// the game started; what the page's earlier version kept is taken in once. A store in memory
// (the page has said so) when the browser keeps nothing.
std::unique_ptr<PreferenceStore> OpenBrowserStore();

}  // namespace tf::web
