#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

struct AudioClip;
class Button;
class StoryLevelStarter;
class Image;
class Text;
struct Sprite;

// One level button of the story panel: its number and stars, or a padlock alone while it is locked.
// A click starts an open level; on a locked one the button wobbles and a soft sound says no.
// Editor references point into the button's own template copy; pictures belong to the content.
class StoryButtonItemUI : public Component {
public:
    StoryLevelStarter* gameManager = nullptr;  // given when filled
    int linkedLevelID = 0;
    Button* button = nullptr;            // on the same object, found when created
    Text* levelIDText = nullptr;         // editor
    std::vector<Image*> starsSprite;     // editor, in display order
    const Sprite* fullStar = nullptr;    // editor
    const Sprite* emptyStar = nullptr;   // editor
    Image* backGround = nullptr;         // editor
    const Sprite* backGroundDisabled = nullptr;  // editor
    const AudioClip* lockedClip = nullptr;       // editor; a tap on a locked level

    // Finds the button and binds its click to StartStoryGame.
    void Awake() override;

    // `starter` is found once by the panel for all its buttons: a search each made the grid quadratic.
    void Inflate(int levelID, int starAmount, bool isPlayable, StoryLevelStarter* starter = nullptr);
    void StartStoryGame();
    bool isLocked() const { return locked_; }

private:
    void ShowStars(int starAmount);
    void RefuseLockedLevel();
    Routine RoutineShake();

    bool locked_ = false;
    RoutineHandle shakeRef_;
};

}  // namespace tf
