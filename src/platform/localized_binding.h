#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

class Localization;

// What the components that show a localized entry share: they refresh when shown and whenever
// the selected locale changes; shown before the service is ready, they refresh once it is.
class LocalizedBinding : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Hands the entry's current value to the sink at once; nothing while the service is not ready.
    virtual void Refresh() = 0;

protected:
    Localization& localization() const;

private:
    Routine RefreshWhenReadyRoutine();

    int listenerId_ = 0;  // 0 while not listening
};

}  // namespace tf
