/*
 * Fits the canvas to the screen and keeps a few objects in step with the interface each frame.
 * CanvasFitter sets the canvas's reference and fit in Update. The others wait for LateUpdate, so
 * they see what that frame's Update calls have written.
 */
#include "scenes/scene_glue.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ray.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void CanvasFitter::Update() {
    if (!canvas) return;
    const glm::vec2 screen = world().service<ScreenSize>().size();
    const bool turned = turnWithScreen && ShapeLayout::IsWide(world());
    canvas->referenceResolution = turned ? glm::vec2(reference.y, reference.x) : reference;
    canvas->matchWidthOrHeight = MatchFor(screen, canvas->referenceResolution);
}

float CanvasFitter::MatchFor(glm::vec2 screen, glm::vec2 reference) {
    // Compares the two shapes without dividing, so a zero size needs no special case. Equal
    // shapes, such as 1080 by 1920 against 540 by 960, fit the height.
    return screen.x * reference.y >= screen.y * reference.x ? 1.0f : 0.0f;
}

void FollowWidget::LateUpdate() {
    const Camera* camera = Camera::main(world());
    const GameObject* target = widget.Get();
    if (!camera || !target || !target->activeInHierarchy()) return;
    // The widget's rect is read just below, so pending layout has to be applied first.
    Canvas::ForceUpdateCanvases(world());
    const Ray ray = camera->ScreenPointToRay(ScreenRectOf(*target).center());
    Transform& self = transform();
    const float height = self.position().y;
    if (std::abs(ray.direction.y) < 1e-6f) return;  // a camera looking along the plane never meets it
    const float distance = (height - ray.origin.y) / ray.direction.y;
    // The plane lies behind the camera along this ray.
    if (distance <= 0.0f) return;
    const glm::vec3 point = ray.GetPoint(distance);
    self.SetPosition({point.x, height, point.z});
}

void CaptionedLine::LateUpdate() {
    if (!line || !value) return;
    if (caption == shownCaption_ && value->text == shownValue_) return;
    shownCaption_ = caption;
    shownValue_ = value->text;
    line->text = fmt::format("{} <b>{}</b>", caption, value->text);
}

void HiddenAfterFirstFrame::LateUpdate() {
    // Hides just once, so the object stays visible when it is shown again later.
    if (done_) return;
    done_ = true;
    gameObject().SetActive(false);
}

}  // namespace tf
