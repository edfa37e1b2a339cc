#include "hud/combo_ui_effect.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

// The highlight wraps at this constant, a little short of a full turn.
constexpr float kLightWrap = 6.28f;
constexpr float kMaxTiltDegrees = 20.0f;

}  // namespace

void ComboUIEffect::Start() {
    if (textMeshProText) lightValue = textMeshProText->lightAngle;
}

void ComboUIEffect::Update() {
    if (lightValue < kLightWrap) {
        lightValue += world().deltaTime() * lightSpeed;
    } else {
        lightValue = 0.0f;
    }
    if (textMeshProText) textMeshProText->lightAngle = lightValue;
}

void ComboUIEffect::Inflate(int comboValue) {
    if (textMeshProText) textMeshProText->text = fmt::format("x{0}", comboValue);
    glm::vec3 angles = transform().localEulerAngles();
    angles.z = world().random().Range(-kMaxTiltDegrees, kMaxTiltDegrees);
    transform().SetLocalEulerAngles(angles);
}

// Called by the popup's own animation event: the animator tolerates its object going mid-event,
// and removing it now keeps a finished popup from showing for the rest of the frame.
void ComboUIEffect::DestroyItem() { world().DestroyImmediate(&gameObject()); }

}  // namespace tf
