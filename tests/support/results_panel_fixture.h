#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/card_data.h"
#include "data/player_stats.h"
#include "platform/assets.h"
#include "platform/world.h"
#include "platform/ui/widget_scene.h"
#include "support/fake_preference_store.h"
#include "support/quiet_log.h"

namespace tf {
class AudioSource;
class Button;
class EndGamePanelUI;
class GameManager;
class GlobalDatas;
class PlayerStatBlocItemUI;
class ScoreManager;
class StatItemUI;
class StoryManager;
class Text;
class VerticalLayoutGroup;
}  // namespace tf

namespace tf::test {

// The results panel wired like the game scene's: the settings object with two packs, the
// high-score keeper, the story with three levels, the match controller's fields, and block and
// line templates with every editor reference set. The panel starts hidden, as the match leaves it.
class ResultsPanelFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 0.02f;  // one fixed step per frame
    static constexpr int kLevelCount = 3;

protected:

    ResultsPanelFixture();

    // Shows the panel and hands it the records, as the victory sequence does.
    void ShowResults(const std::vector<PlayerStats>& stats, const Board& board);
    void SetPlayers(int playerNumber);
    // Steps whole frames until the clock, counted from the showing, reads `seconds`.
    void StepTo(float seconds);
    int frames() const { return frames_; }

    // The blocks under the container, in child order (the order they were made in).
    std::vector<PlayerStatBlocItemUI*> Blocks() const;
    // The block laid out highest on the screen once the canvas arranges the container.
    PlayerStatBlocItemUI* TopBlock() const;
    static std::vector<StatItemUI*> Lines(const PlayerStatBlocItemUI& block);
    // The names of a block's children in order, to see where the lines went.
    static std::vector<std::string> ChildNames(const PlayerStatBlocItemUI& block);
    static bool Shown(const GameObject* object) { return object && object->activeSelf(); }

    static PlayerStats Stats(int score, int turnWin, int oneShotCount, float time);

    QuietLog quietLog;
    // Read by the world's objects until its end: declared before it.
    AudioClip jingleClip{"jingle", {}, 2.0f};
    AudioClip lineClip{"line", {}, 0.1f};
    AudioClip loopClip{"count", {}, 0.3f};
    AudioClip endClip{"countEnd", {}, 0.5f};
    CardCollection fruits;
    CardCollection birds;
    LevelData levels[kLevelCount];

    World world;
    FakePreferenceStore* store = nullptr;  // owned by the world
    WidgetScene scene{world};
    GlobalDatas* globalDatas = nullptr;
    ScoreManager* scoreManager = nullptr;
    StoryManager* storyManager = nullptr;
    GameManager* gameManager = nullptr;
    GameObject* gamePanel = nullptr;   // match screen objects the panel hides
    GameObject* quitButton = nullptr;
    EndGamePanelUI* panel = nullptr;
    VerticalLayoutGroup* root = nullptr;
    Text* headText = nullptr;
    GameObject* headBG = nullptr;
    GameObject* storyStars = nullptr;  // three stars, each with its "Full" and "Empty" marks
    Button* replayButton = nullptr;
    Button* nextButton = nullptr;
    AudioSource* jingle = nullptr;

    bool leaveLineOnTemplate = false;

private:
    void AddStrings();
    void MakeKeepers();
    void MakePanel();
    void WirePanel(EndGamePanelUI& ui, GameObject& object);
    PlayerStatBlocItemUI& BuildBlock(GameObject& object);
    void BuildBlockLabels(PlayerStatBlocItemUI& block, GameObject& object);
    void BuildBlockSounds(PlayerStatBlocItemUI& block, GameObject& object);

    int frames_ = 0;
};

}  // namespace tf::test
