#include "hud/ui_auto_destroy.h"

#include "platform/world.h"

namespace tf {

// A scheduled removal rather than a routine, so that hiding the effect does not cancel it.
void UIAutoDestroy::Start() { world().Destroy(&gameObject(), kLifetime); }

}  // namespace tf
