/*
 * Passes privacyURL, as it stands at the call, to the application.
 */
#include "services/game_privacy.h"

#include "platform/world.h"

namespace tf {

void GamePrivacy::OpenURL() { world().application().OpenURL(privacyURL); }

}  // namespace tf
