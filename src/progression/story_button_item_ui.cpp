#include "progression/story_button_item_ui.h"

#include <algorithm>
#include <string>

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"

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

void StoryButtonItemUI::Inflate(int levelID, int starAmount, bool isPlayable) {
    gameManager = world().FindObjectOfType<GameManager>(true);
    if (button) button->interactable = isPlayable;
    if (!isPlayable) {
        for (Image* star : starsSprite) {
            if (star) star->color = Color::Black();
        }
        if (backGround) backGround->sprite = backGroundDisabled;
    }
    if (levelIDText) levelIDText->text = std::to_string(levelID + 1);
    linkedLevelID = levelID;
    ShowStars(starAmount);
}

void StoryButtonItemUI::StartStoryGame() {
    // Without a match controller nothing starts, so the menu stays open.
    if (!gameManager) return;
    gameManager->PlayButtonClic();
    gameManager->StartStoryGame(linkedLevelID);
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

}  // namespace tf
