#pragma once

#include <string>
#include <vector>

#include "data/card_data.h"
#include "data/player_stats.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/localization.h"
#include "platform/prefab.h"
#include "platform/routine.h"

namespace tf {

class AudioSource;
class Button;
class GameObject;
class GlobalDatas;
class PlayedMatch;
class PlayerStatBlocItemUI;
class StoryManager;
class Text;
class VerticalLayoutGroup;

// The results panel: names the winner and counts each player's statistics up.
// Editor references point at objects of the game scene, which outlive the panel's routines.
class EndGamePanelUI : public Component {
public:
    GlobalDatas* globalDatas = nullptr;
    const PlayedMatch* gameManager = nullptr;
    StoryManager* storyManager = nullptr;
    VerticalLayoutGroup* root = nullptr;  // editor; the blocks, the winner's first
    Text* headText = nullptr;             // editor
    GameObject* headBG = nullptr;         // editor
    LocalizedString localEndGameHead;     // heading of a one-player match
    LocalizedString localWinGame;         // follows the winner's number
    LocalizedString localPlayer;          // precedes the winner's number
    Prefab<PlayerStatBlocItemUI> playerStatBlocPrefab;  // editor
    std::vector<Color> pColor;            // editor, one per player from 0
    LocalizedString localPlayerName;      // precedes the player's number in each block
    LocalizedString localYouWin;          // editor; the heading when the child beats the computer
    LocalizedString localComputerWins;    // editor; the heading when the computer wins
    Button* ReplayButton = nullptr;           // editor
    Button* NextStoryLevelButton = nullptr;   // editor
    AudioSource* audioSource = nullptr;       // editor; the jingle
    // editor; a story level's stars, one child a star, each with a "Full" and an "Empty" mark
    GameObject* storyStars = nullptr;
    std::vector<GameObject*> transformsToHide;  // editor; match screen objects
    RoutineHandle routineRef;

    void Awake() override;
    void OnEnable() override;

    // One record per player, player 1 first.
    void Inflate(const std::vector<PlayerStats>& playerStats, const Board& board);
    // The results are a story level's, whose stars show with the blocks.
    bool IsStoryLevel() const;

private:
    Routine RoutineInflate(std::vector<PlayerStats> playerStats, Board board);

    void ToHide();
    void ShowButtons();
    bool HasNextStoryLevel() const;
    void ShowStoryStars();
    void RemoveBlocks();
    int Winner(const std::vector<PlayerStats>& playerStats) const;
    std::string Heading(int winner) const;
    void CreateBlock(int index, const PlayerStats& stats, const Board& board, int winner);
    Color PlayerColor(int index) const;
    int PlayerNumber() const;
    std::string Localized(const LocalizedString& ref) const;
};

}  // namespace tf
