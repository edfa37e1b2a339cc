#include "scenes/scene_glue.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"

namespace tf {

void CanvasFitter::Update() {
    if (canvas) canvas->matchWidthOrHeight = MatchFor(world().service<ScreenSize>().size(), canvas->referenceResolution);
}

float CanvasFitter::MatchFor(glm::vec2 screen, glm::vec2 reference) {
    return screen.x * reference.y >= screen.y * reference.x ? 1.0f : 0.0f;
}

void HiddenAfterFirstFrame::LateUpdate() {
    if (done_) return;
    done_ = true;
    gameObject().SetActive(false);
}

}  // namespace tf
