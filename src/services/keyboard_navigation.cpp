#include "services/keyboard_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace tf {
namespace {

// Screen pixels a card must lie ahead of the highlight to count as being in the arrow's direction.
constexpr float kAhead = 1.0f;
// How much a sideways step costs against a step ahead, so the arrows keep to rows and columns.
constexpr float kSidewaysCost = 2.0f;

bool Contains(const std::vector<GameObject*>& objects, const GameObject* object) {
    return object && std::find(objects.begin(), objects.end(), object) != objects.end();
}

glm::vec2 ArrowDirection(const Input& input) {
    if (input.GetKeyDown(Key::Left)) return {-1.0f, 0.0f};
    if (input.GetKeyDown(Key::Right)) return {1.0f, 0.0f};
    if (input.GetKeyDown(Key::Up)) return {0.0f, 1.0f};
    if (input.GetKeyDown(Key::Down)) return {0.0f, -1.0f};
    return {0.0f, 0.0f};
}

}  // namespace

void KeyboardNavigation::Update() {
    TrackBackButtons();
    Input& input = world().input();
    if (input.GetKeyDown(Key::Escape)) PressBack();
    if (input.pointerHeld()) shown_ = false;
    const std::vector<GameObject*> targets = cards ? cards() : std::vector<GameObject*>{};
    if (targets.empty()) {
        shown_ = false;
        current_.Reset();
    } else {
        KeepOnBoard(targets);
        Navigate(targets);
    }
    PlaceHighlight();
}

// Forgets the buttons hidden since the last frame and appends the newly shown ones.
void KeyboardNavigation::TrackBackButtons() {
    std::erase_if(backButtons_, [](const Weak<GameObject>& button) {
        return !button || !button->activeInHierarchy() || button->IsBeingDestroyed();
    });
    for (GameObject* button : world().FindGameObjectsWithTag(kBackButtonTag)) {
        const bool known = std::any_of(backButtons_.begin(), backButtons_.end(),
                                       [button](const Weak<GameObject>& seen) { return seen == button; });
        if (!known) backButtons_.emplace_back(button);
    }
}

void KeyboardNavigation::PressBack() {
    for (auto it = backButtons_.rbegin(); it != backButtons_.rend(); ++it) {
        GameObject* button = it->Get();
        const Selectable* widget = button ? button->GetComponent<Selectable>() : nullptr;
        if (!button || (widget && !widget->IsInteractable())) continue;
        world().input().QueueTap(*button);
        return;
    }
}

// The first arrow or Space shows the highlight where it was (or top left); later arrows move it.
void KeyboardNavigation::Navigate(const std::vector<GameObject*>& targets) {
    Input& input = world().input();
    const glm::vec2 direction = ArrowDirection(input);
    const bool press = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return);
    if (direction == glm::vec2(0.0f) && !press) return;
    if (!shown_ || !current_) {
        shown_ = true;
        if (!current_) current_ = TopLeft(targets);
        return;
    }
    if (press) {
        input.QueueTap(*current_);
        return;
    }
    if (GameObject* next = NearestInDirection(targets, direction)) current_ = next;
}

void KeyboardNavigation::KeepOnBoard(const std::vector<GameObject*>& targets) {
    if (Contains(targets, current_.Get())) {
        currentPoint_ = ScreenPointOf(*current_);
        return;
    }
    if (!current_ && !shown_) return;
    current_ = Nearest(targets, currentPoint_);
}

GameObject* KeyboardNavigation::NearestInDirection(const std::vector<GameObject*>& targets,
                                                   glm::vec2 direction) const {
    GameObject* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    const glm::vec2 from = ScreenPointOf(*current_);
    for (GameObject* target : targets) {
        const glm::vec2 offset = ScreenPointOf(*target) - from;
        const float ahead = glm::dot(offset, direction);
        if (target == current_.Get() || ahead < kAhead) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (const float cost = ahead + kSidewaysCost * sideways; cost < bestCost) {
            best = target;
            bestCost = cost;
        }
    }
    return best;
}

GameObject* KeyboardNavigation::Nearest(const std::vector<GameObject*>& targets, glm::vec2 point) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* target : targets) {
        if (const float distance = glm::distance(ScreenPointOf(*target), point); distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
    }
    return best;
}

// Reading order: the highest row on the screen, then its leftmost card.
GameObject* KeyboardNavigation::TopLeft(const std::vector<GameObject*>& targets) const {
    return *std::min_element(targets.begin(), targets.end(), [this](const GameObject* a, const GameObject* b) {
        const glm::vec2 pa = ScreenPointOf(*a);
        const glm::vec2 pb = ScreenPointOf(*b);
        if (std::abs(pa.y - pb.y) > kAhead) return pa.y > pb.y;
        return pa.x < pb.x;
    });
}

glm::vec2 KeyboardNavigation::ScreenPointOf(const GameObject& object) const {
    const glm::vec3 position = object.transform().position();
    if (const Camera* camera = Camera::main(world())) return glm::vec2(camera->WorldToScreenPoint(position));
    return {position.x, position.z};  // no camera: the board seen from above
}

void KeyboardNavigation::PlaceHighlight() {
    if (!highlight) return;
    GameObject* card = highlighted();
    if (card) {
        highlight->transform().SetPosition(card->transform().position() + highlightOffset);
        SpriteRenderer* frame = highlight->GetComponent<SpriteRenderer>();
        if (const BoxCollider* box = card->GetComponent<BoxCollider>(); frame && box) {
            const glm::vec3 scale = card->transform().localScale;
            frame->size = glm::vec2(box->size.x * scale.x, box->size.z * scale.z) + 2.0f * highlightPadding;
        }
    }
    if (highlight->activeSelf() != (card != nullptr)) highlight->SetActive(card != nullptr);
}

}  // namespace tf
