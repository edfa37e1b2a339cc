#include "hud/player_stat_bloc_item_ui.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "data/global_datas.h"
#include "hud/stat_item_ui.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"

namespace tf {
namespace {
constexpr float kLineInterval = 0.2f;      // seconds between two lines
constexpr int kTimeLinePosition = 4;       // the template's first four children stay on top
constexpr int kPairsLinePosition = 5;
constexpr float kScoreSecondsPerPoint = 0.0015f;
constexpr float kScoreBaseSeconds = 1.0f;
constexpr const char* kUnitSize = "<size=14> ";  // small print, as units are
constexpr const char* kHighScoreState = "HighScoreEffect";

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void PlayerStatBlocItemUI::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    scoreManager = world().FindObjectOfType<ScoreManager>(true);
}

void PlayerStatBlocItemUI::OnEnable() { RemoveLines(); }

void PlayerStatBlocItemUI::Inflate(const std::string& playerNameText, const Color& playerColor,
                                   const PlayerStats& playerStats, const Board& board, bool isWinner) {
    StopRoutine(routineRef);
    record_ = playerStats;
    routineRef = StartRoutine(RoutineInflate(playerNameText, playerColor, board, isWinner));
}

Routine PlayerStatBlocItemUI::RoutineInflate(std::string playerNameText, Color playerColor, Board board,
                                             bool isWinner) {
    for (Text* label : playerScore) {
        if (label) label->gameObject().SetActive(false);
    }
    ShowMode(isWinner);
    transform().localScale = glm::vec3(isWinner ? kWinnerScale : kOtherScale);
    ShowPlayer(playerNameText, playerColor);
    // A match cannot take less than a second, and the record keeps what the block showed.
    if (record_.time < 1.0f) record_.time = 1.0f;
    AddLine(kTimeLinePosition, localTime, static_cast<int>(record_.time),
            kUnitSize + Localized(localTimeUnit));
    co_await WaitForSeconds(kLineInterval);
    if (PlayerNumber() > 1) {
        AddLine(kPairsLinePosition, localPairFound, record_.turnWin, fmt::format("/{}", board.cardCount));
        co_await WaitForSeconds(kLineInterval);
    }
    AddLine(PlayerNumber() + kTimeLinePosition, localOneShot, record_.oneShotCount, "");
    co_await WaitForSeconds(kLineInterval);
    for (Text* label : playerScore) {
        if (label) StartScoreCount(*label);
    }
}

// The count follows the physics steps, so its length does not depend on the frame rate.
Routine PlayerStatBlocItemUI::RoutineScore(int score, Weak<Text> text) {
    float elapsed = 0.0f;
    const float duration = static_cast<float>(score) * kScoreSecondsPerPoint + kScoreBaseSeconds;
    if (audioSourceSELoop) {
        audioSourceSELoop->loop = true;
        audioSourceSELoop->Play();
    }
    const int storedHighScore = StoredHighScore();
    float counted = 0.0f;
    while (elapsed + kCountTolerance < duration) {
        co_await NextFixedStep();
        counted = EaseOutCircular(0.0f, static_cast<float>(score), elapsed / duration);
        elapsed += World::kFixedDeltaTime;
        ShowCount(text.Get(), FormatF0(counted), score, storedHighScore);
    }
    FinishScoreCount(counted);
}

void PlayerStatBlocItemUI::ShowMode(bool isWinner) {
    if (PlayerNumber() > 1) {
        ShowTwoPlayerMode(isWinner);
    } else {
        ShowOnePlayerMode();
    }
}

void PlayerStatBlocItemUI::ShowTwoPlayerMode(bool isWinner) {
    SetShown(head, true);
    SetShown(highScoreInfo, false);
    SetShown(collecInfo, false);
    SetShown(rank, true);
    if (!rank) return;
    if (rank->childCount() > 0) rank->GetChild(0)->SetActive(isWinner);
    if (rank->childCount() > 1) rank->GetChild(1)->SetActive(!isWinner);
}

void PlayerStatBlocItemUI::ShowOnePlayerMode() {
    if (highScore) highScore->text = std::to_string(StoredHighScore());
    SetShown(highScoreInfo, false);
    if (collecName && globalDatas) collecName->text = globalDatas->GetCurrentCardCollectionName();
    SetShown(collecInfo, true);
    SetShown(head, false);
    SetShown(rank, false);
}

void PlayerStatBlocItemUI::ShowPlayer(const std::string& playerNameText, const Color& playerColor) {
    for (Text* label : playerName) {
        if (!label) continue;
        label->text = playerNameText;
        label->color = playerColor;
    }
    for (Text* label : playerScore) {
        if (label) label->text = std::to_string(0);
    }
}

void PlayerStatBlocItemUI::AddLine(int childPosition, const LocalizedString& titleRef, int lineValue,
                                   const std::string& after) {
    if (audioSourceSE) audioSourceSE->Play();
    StatItemUI* line = world().Instantiate(statItemPrefab, &gameObject());
    if (!line) return;
    line->gameObject().SetSiblingIndex(static_cast<std::size_t>(childPosition));
    line->Inflate(Localized(titleRef), lineValue, "", after);
}

void PlayerStatBlocItemUI::StartScoreCount(Text& label) {
    if (audioSourceSE) audioSourceSE->Play();
    label.gameObject().SetActive(true);
    StopRoutine(routineScoreRef);
    routineScoreRef = StartRoutine(RoutineScore(record_.score, Weak<Text>(&label)));
}

// Alone, a score above the stored one makes the high score count along from the first step.
void PlayerStatBlocItemUI::ShowCount(Text* text, const std::string& shown, int score, int storedHighScore) {
    if (text) text->text = shown;
    if (PlayerNumber() > 1 || score <= storedHighScore) return;
    if (highScore) highScore->text = shown;
    if (!isHigh) ActiveHighScoreEffect();
}

void PlayerStatBlocItemUI::ActiveHighScoreEffect() {
    SetShown(newHighScore, true);
    if (audioSourceSEEnd) audioSourceSEEnd->Play();
    if (highScoreAnim) highScoreAnim->Play(kHighScoreState);
    isHigh = true;
}

// The offer is the score the count ends on, as the label shows it. The last counted value stops
// just short of it, so truncating that would record one point less than the player made and
// celebrate the same score again next time.
void PlayerStatBlocItemUI::FinishScoreCount(float lastValue) {
    if (audioSourceSELoop) audioSourceSELoop->loop = false;
    if (audioSourceSEEnd) audioSourceSEEnd->Play();
    if (!isHigh || PlayerNumber() > 1 || !scoreManager) return;
    const int offered = std::max(static_cast<int>(lastValue), record_.score);
    scoreManager->TryScore(offered, StoredHighScore(), CurrentPack());
}

// Lines left on the template would stand among the new ones.
void PlayerStatBlocItemUI::RemoveLines() {
    for (const auto& child : gameObject().children()) {
        if (child->GetComponent<StatItemUI>()) world().Destroy(child.get());
    }
}

int PlayerStatBlocItemUI::PlayerNumber() const { return globalDatas ? globalDatas->playerNumber : 1; }

int PlayerStatBlocItemUI::CurrentPack() const { return globalDatas ? globalDatas->GetCurrentCardCollection() : 0; }

// The match kept its score before the results opened: they show the best it was measured against.
int PlayerStatBlocItemUI::StoredHighScore() const {
    return scoreManager ? scoreManager->GetHighScoreBeforeRecord(CurrentPack()) : 0;
}

std::string PlayerStatBlocItemUI::Localized(const LocalizedString& ref) const {
    return world().localization().GetLocalizedString(ref);
}

}  // namespace tf
