/*
 * Ties a component's shown state to the locale service: enabling subscribes and then refreshes or
 * waits, disabling unsubscribes.
 */
#include "platform/localized_binding.h"

#include "platform/localization.h"
#include "platform/world.h"

namespace tf {

void LocalizedBinding::OnEnable() {
    // The callback captures this, so it must be removed in OnDisable before the component goes
    // away.
    listenerId_ = localization().AddLocaleChangedListener([this](int) { Refresh(); });
    if (localization().IsReady()) {
        Refresh();
    } else {
        StartRoutine(RefreshWhenReadyRoutine());
    }
}

void LocalizedBinding::OnDisable() {
    // Hiding already ends the routine; only the listener is ours to drop.
    localization().RemoveLocaleChangedListener(listenerId_);
    listenerId_ = 0;
}

Localization& LocalizedBinding::localization() const { return world().localization(); }

Routine LocalizedBinding::RefreshWhenReadyRoutine() {
    co_await localization().InitializationOperation();
    Refresh();
}

}  // namespace tf
