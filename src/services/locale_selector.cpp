#include "services/locale_selector.h"

#include <string>
#include <utility>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

// Awake runs before every Start of the scene, so the first-run flag is read here before
// GameManager's Start marks the application as launched.
void LocaleSelector::Awake() {
    World& w = world();
    globalDatas = w.FindObjectOfType<GlobalDatas>(true);
    const bool launched = globalDatas ? globalDatas->GetAppAlreadyLaunched()
                                      : w.prefs().GetInt(prefs::kAlreadyLaunched, 0) != 0;
    startupLocaleID_ = launched ? w.prefs().GetInt(prefs::kLocaleKey, 0)
                                : LocaleOfSystemLanguage(w.application().GetSystemLanguage());
}

// A routine can only start once the component is shown, which follows Awake at once.
void LocaleSelector::OnEnable() {
    if (!startupLocaleID_) return;
    const int localeID = *std::exchange(startupLocaleID_, std::nullopt);
    ChangeLocale(localeID);
}

// Hiding the object ends the change mid-wait; the next request must not be refused for it.
void LocaleSelector::OnDisable() { active = false; }

void LocaleSelector::ChangeLocale(int localeID) {
    if (active) return;
    setLocaleRoutine_ = StartRoutine(SetLocale(localeID));
}

int LocaleSelector::LocaleOfSystemLanguage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::French: return 1;
        case SystemLanguage::Spanish: return 2;
        default: return 0;
    }
}

// Only a damaged store can hold an index outside the list: English is chosen and stored instead.
Routine LocaleSelector::SetLocale(int localeID) {
    active = true;
    Localization& localization = world().localization();
    const LocalizationInitialization initialization = localization.InitializationOperation();
    if (!initialization.IsDone()) co_await initialization;
    if (!IsAvailable(localeID)) {
        Log::Warning("language index " + std::to_string(localeID) + " is not available; English is used");
        localeID = 0;
    }
    localization.SelectLocale(localeID);
    world().prefs().SetInt(prefs::kLocaleKey, localeID);
    active = false;
}

bool LocaleSelector::IsAvailable(int localeID) const {
    return localeID >= 0 && localeID < static_cast<int>(world().localization().AvailableLocales().size());
}

}  // namespace tf
