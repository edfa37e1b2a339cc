#include "progression/story_button_item_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_level_starter.h"

namespace tf {

namespace {

// How many of `imageCount` stars are full: 1, 2 or 3 stars count back from a three-star row.
int FullStarCount(int imageCount, int starAmount) {
    int full = 0;
    if (starAmount == 1) full = imageCount - 2;
    if (starAmount == 2) full = imageCount - 1;
    if (starAmount == 3) full = imageCount;
    return std::clamp(full, 0, imageCount);
}

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeDegrees = 9.0f;
constexpr float kShakeTurnsPerSecond = 9.0f;
constexpr float kLockedPitch = 0.8f;  // lower than a click, so it sounds like a no

}  // namespace

void StoryButtonItemUI::Awake() {
    button = gameObject().GetComponent<Button>();
    // Weak, so a click after this component alone was removed does nothing.
    if (button) {
        button->onClick.AddListener([self = Weak<StoryButtonItemUI>(this)] {
            if (self) self->StartStoryGame();
        });
    }
}

void StoryButtonItemUI::Inflate(int levelID, int starAmount, bool isPlayable, StoryLevelStarter* starter) {
    gameManager = starter;
    // A locked level still takes taps, to answer them; the padlock picture stands alone.
    locked_ = !isPlayable;
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (!isPlayable && backGround) backGround->sprite = backGroundDisabled;
    for (Image* star : starsSprite) {
        if (star) star->gameObject().SetActive(isPlayable);
    }
    if (levelIDText) {
        levelIDText->text = std::to_string(levelID + 1);
        levelIDText->gameObject().SetActive(isPlayable);
    }
    linkedLevelID = levelID;
    ShowStars(starAmount);
}

void StoryButtonItemUI::StartStoryGame() {
    // Without a match controller nothing starts, so the menu stays open.
    if (!gameManager) return;
    if (locked_) {
        RefuseLockedLevel();
        return;
    }
    gameManager->PlayStoryLevel(linkedLevelID);
    // The container's parent is the part of the menu a started level closes.
    GameObject* container = gameObject().parent();
    if (container && container->parent()) container->parent()->SetActive(false);
}

void StoryButtonItemUI::ShowStars(int starAmount) {
    const int count = static_cast<int>(starsSprite.size());
    const int full = FullStarCount(count, starAmount);
    for (int i = 0; i < count; ++i) {
        if (starsSprite[i]) starsSprite[i]->sprite = i < full ? fullStar : emptyStar;
    }
}

void StoryButtonItemUI::RefuseLockedLevel() {
    gameManager->PlaySE(lockedClip, kLockedPitch);
    StopRoutine(shakeRef_);
    shakeRef_ = StartRoutine(RoutineShake());
}

// A quick fading wobble about the button's centre.
Routine StoryButtonItemUI::RoutineShake() {
    for (float elapsed = 0.0f; elapsed < kShakeSeconds; elapsed += world().deltaTime()) {
        const float strength = kShakeDegrees * (1.0f - elapsed / kShakeSeconds);
        const float angle = strength * std::sin(elapsed * kShakeTurnsPerSecond * 2.0f * 3.14159265f);
        transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
        co_await NextFrame();
    }
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace tf
