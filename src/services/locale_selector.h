#pragma once

#include <optional>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tf {

class GlobalDatas;

// Chooses the interface language: from the system language on the very first run, from the
// stored choice afterwards, and whenever the player picks one in the options. The choice is
// stored as an index of the available locales under "LocaleKey".
class LocaleSelector : public Component {
public:
    Weak<GlobalDatas> globalDatas;  // survives scene loads; a second copy removes itself
    bool active = false;            // a change is in progress

    // Reads the launched flag before any Start, where the match controller sets it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Ignored (not queued) while another change is in progress.
    void ChangeLocale(int localeID);

    // The interface language a first run starts in.
    static int LocaleOfSystemLanguage(SystemLanguage language);

private:
    Routine SetLocale(int localeID);
    bool IsAvailable(int localeID) const;

    std::optional<int> startupLocaleID_;  // the start-up change, until it has been asked for
    RoutineHandle setLocaleRoutine_;
};

}  // namespace tf
