/*
 * Fills the results panel once a match has ended. Enabling the panel clears what earlier results
 * left and sets up the buttons; Inflate then starts a routine that settles the winner and the
 * heading, waits, and adds the stars and one block per player. Inflate removes no blocks itself,
 * so showing new results relies on the panel being enabled again first. The scene objects found in
 * Awake may be null, and the helpers fall back to a one-player, non-story result without them.
 */
#include "hud/end_game_panel_ui.h"

#include <algorithm>

#include "data/global_datas.h"
#include "hud/played_match.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_manager.h"

namespace tf {
namespace {
constexpr float kHeadingDelay = 1.0f;  // seconds before the heading background and the blocks

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void EndGamePanelUI::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    gameManager = world().FindObjectOfType<PlayedMatch>(true);
    storyManager = world().FindObjectOfType<StoryManager>(true);
}

void EndGamePanelUI::OnEnable() {
    ToHide();
    ShowButtons();
    RemoveBlocks();
    SetShown(storyStars, false);
}

void EndGamePanelUI::Inflate(const std::vector<PlayerStats>& playerStats, const Board& board) {
    // Stopping the earlier routine keeps two of them from each adding a set of blocks.
    StopRoutine(routineRef);
    routineRef = StartRoutine(RoutineInflate(playerStats, board));
}

// Both parameters are taken by value because the routine outlives the call: references could
// dangle after the wait.
Routine EndGamePanelUI::RoutineInflate(std::vector<PlayerStats> playerStats, Board board) {
    SetShown(headBG, false);
    if (audioSource) audioSource->Play();
    const int winner = Winner(playerStats);
    // Blocks are made in player order: reversing the stack puts player 2 first when it wins.
    if (root && PlayerNumber() > 1) root->reverseArrangement = winner == 2;
    if (headText) headText->text = Heading(winner);
    co_await WaitForSeconds(kHeadingDelay);
    SetShown(headBG, true);
    ShowStoryStars();
    // The smaller count wins, so two players with a single record get one block instead of a read
    // past the end.
    const int count = std::min(PlayerNumber(), static_cast<int>(playerStats.size()));
    for (int i = 0; i < count; ++i) CreateBlock(i, playerStats[i], board, winner);
}

void EndGamePanelUI::ToHide() {
    for (GameObject* object : transformsToHide) SetShown(object, false);
}

void EndGamePanelUI::ShowButtons() {
    if (ReplayButton) ReplayButton->gameObject().SetActive(true);
    if (NextStoryLevelButton) NextStoryLevelButton->gameObject().SetActive(HasNextStoryLevel());
}

// A true result also means gameManager is set; HasNextStoryLevel and ShowStoryStars dereference it
// on that strength.
bool EndGamePanelUI::IsStoryLevel() const { return gameManager && gameManager->PlayedGameType() == StoryGame; }

bool EndGamePanelUI::HasNextStoryLevel() const {
    if (!storyManager || !IsStoryLevel()) return false;
    // Level IDs count from 0: with 10 levels, 8 has a next one and 9 has not. The cast comes
    // before the subtraction so that an empty list gives -1 rather than a huge unsigned value.
    return gameManager->PlayedLevelID() < static_cast<int>(storyManager->levelList.size()) - 1;
}

// The stars the level holds now: the match has recorded its win by the time they show.
void EndGamePanelUI::ShowStoryStars() {
    if (!storyStars || !storyManager || !IsStoryLevel()) return;
    const int stars = storyManager->GetStars(gameManager->PlayedLevelID());
    const std::size_t count = storyStars->childCount();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* star = storyStars->GetChild(i);
        // With 2 stars, children 0 and 1 show their full mark and child 2 its empty one.
        const bool full = static_cast<int>(i) < stars;
        if (GameObject* mark = star->Find("Full")) mark->SetActive(full);
        if (GameObject* mark = star->Find("Empty")) mark->SetActive(!full);
    }
    storyStars->SetActive(true);
}

// The blocks of the previous results.
void EndGamePanelUI::RemoveBlocks() {
    if (!root) return;
    for (const auto& child : root->gameObject().children()) {
        // Only children carrying a stat block go; anything else placed under the root stays.
        if (child->GetComponent<PlayerStatBlocItemUI>()) world().Destroy(child.get());
    }
}

// Player 1 wins only with a strictly higher score: a tie goes to player 2.
int EndGamePanelUI::Winner(const std::vector<PlayerStats>& playerStats) const {
    // Alone, or with a record missing, player 1 counts as the winner, so a lone block is inflated
    // as the winner's.
    if (PlayerNumber() <= 1 || playerStats.size() < 2) return 1;
    return playerStats[0].score > playerStats[1].score ? 1 : 2;
}

std::string EndGamePanelUI::Heading(int winner) const {
    if (PlayerNumber() <= 1) return Localized(localEndGameHead);
    if (gameManager && gameManager->PlayedAgainstComputer()) {
        const LocalizedString& heading = winner == 1 ? localYouWin : localComputerWins;
        // An unset text falls through to the name or number heading below.
        if (!heading.IsEmpty()) return Localized(heading);
    }
    // Winners are numbered from 1 but names are indexed from 0.
    const std::string own = gameManager ? gameManager->PlayedPlayerName(winner - 1) : std::string();
    if (!own.empty()) return own + " " + Localized(localWinGame);
    return Localized(localPlayer) + " " + std::to_string(winner) + " " + Localized(localWinGame);
}

void EndGamePanelUI::CreateBlock(int index, const PlayerStats& stats, const Board& board, int winner) {
    PlayerStatBlocItemUI* block = world().Instantiate(playerStatBlocPrefab, root ? &root->gameObject() : &gameObject());
    if (!block) return;
    std::string name = gameManager ? gameManager->PlayedPlayerName(index) : std::string();
    // Index 1 without a name reads as the localized word followed by 2.
    if (name.empty()) name = Localized(localPlayerName) + " " + std::to_string(index + 1);
    block->Inflate(name, PlayerColor(index), stats, board, index + 1 == winner);
}

// A colour list shorter than the players leaves the others white rather than out of range.
Color EndGamePanelUI::PlayerColor(int index) const {
    if (index < 0 || index >= static_cast<int>(pColor.size())) return Color::White();
    return pColor[static_cast<std::size_t>(index)];
}

int EndGamePanelUI::PlayerNumber() const { return globalDatas ? globalDatas->playerNumber : 1; }

std::string EndGamePanelUI::Localized(const LocalizedString& ref) const {
    return world().localization().GetLocalizedString(ref);
}

}  // namespace tf
