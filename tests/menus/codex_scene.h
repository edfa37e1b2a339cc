#pragma once

#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/card_data.h"
#include "platform/assets.h"
#include "platform/world.h"
#include "support/fake_preference_store.h"

namespace tf {

class Canvas;
class CodexCardInfosPanel;
class CodexCardsListPanel;
class CodexPanel;
class GameObject;
class GlobalDatas;
class RectTransform;
class ScoreManager;

namespace test {

// The codex as a menu scene authors it, headless: the settings and scores, a canvas with the
// three panels (all hidden), each with its container in a grid, and the three entry templates
// with their taps bound. Packs are made in code; pack p's card c is named "p<p>c<c> <code>".
class CodexScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // One playable pack per count, with that many cards.
    explicit CodexScene(const std::vector<int>& cardCounts);

    // The content is declared before the world, so it outlives every entry that points at it.
    std::deque<Sprite> sprites;
    std::deque<CardData> cards;
    std::deque<CardCollection> packs;
    Sprite flags[3];
    FakePreferenceStore* prefs = nullptr;  // owned by the world
    World world;

    GlobalDatas* globalDatas = nullptr;
    ScoreManager* scoreManager = nullptr;
    CodexPanel* codexPanel = nullptr;
    CodexCardsListPanel* cardsListPanel = nullptr;
    CodexCardInfosPanel* infosPanel = nullptr;

    static std::string CardName(int pack, int card, const std::string& localeCode);
    static std::string PackName(int pack, const std::string& localeCode);

    void Step(int frames = 1);
    // The objects under a panel's container, including those whose removal is pending.
    static std::vector<GameObject*> Entries(const RectTransform& container);
    // A finger on the middle of the object's rect, through the real tap routing, then one frame.
    void TapOnScreen(const GameObject& object);
    // A tap aimed at the object itself (as a script names a widget), then one frame.
    void Tap(GameObject& object);

private:
    void AddContent(const std::vector<int>& cardCounts);
    void BuildSettings();
    void BuildPanels();
};

}  // namespace test
}  // namespace tf
