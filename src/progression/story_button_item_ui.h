#pragma once

#include <vector>

#include "platform/component.h"

namespace tf {

class Button;
class GameManager;
class Image;
class Text;
struct Sprite;

// One level button of the story panel: its number, its stars, locked or not; a click starts it.
// Editor references point into the button's own template copy; pictures belong to the content.
class StoryButtonItemUI : public Component {
public:
    GameManager* gameManager = nullptr;  // found when filled
    int linkedLevelID = 0;
    Button* button = nullptr;            // on the same object, found when created
    Text* levelIDText = nullptr;         // editor
    std::vector<Image*> starsSprite;     // editor, in display order
    const Sprite* fullStar = nullptr;    // editor
    const Sprite* emptyStar = nullptr;   // editor
    Image* backGround = nullptr;         // editor
    const Sprite* backGroundDisabled = nullptr;  // editor

    // Finds the button and binds its click to StartStoryGame.
    void Awake() override;

    void Inflate(int levelID, int starAmount, bool isPlayable);
    void StartStoryGame();

private:
    void ShowStars(int starAmount);
};

}  // namespace tf
