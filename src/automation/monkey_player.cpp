#include "automation/monkey_player.h"

#include <algorithm>
#include <vector>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene.h"

namespace tf {
namespace {

// A different stream from the world's, so the same seed does not mirror the game's draws.
std::uint64_t MonkeySeed(std::uint64_t seed) { return seed * 0xD1B54A32D192ED03ull + 0x2545F4914F6CDD1Dull; }

}  // namespace

MonkeyPlayer::MonkeyPlayer(World& world, const GameScene& scene, std::uint64_t seed)
    : world_(world), scene_(scene), random_(MonkeySeed(seed)) {}

void MonkeyPlayer::BeforeFrame(float dt) {
    Observe();
    switch (phase_) {
        case Phase::Idle: StartNext(); break;
        case Phase::Playing: PlayFrame(dt); break;
        case Phase::Results: LeaveResults(); break;
    }
}

// How the last frame left the match: won, quit, or still going.
void MonkeyPlayer::Observe() {
    if (phase_ != Phase::Playing) return;
    const GameManager& gm = *scene_.gameManager;
    if (gm.CardBoardParent.Get()) sawBoard_ = true;
    if (scene_.ResultsShown()) {
        ++counts_.won;
        phase_ = Phase::Results;
        resultsWait_ = random_.Range(0.0f, 1.5f);
    } else if (sawBoard_ && !gm.CardBoardParent.Get()) {
        ++(quitAsked_ ? counts_.quitByMonkey : counts_.quitByRules);
        phase_ = Phase::Idle;
    }
}

void MonkeyPlayer::StartNext() {
    GameManager& gm = *scene_.gameManager;
    const int type = nextType_;
    nextType_ = (nextType_ + 1) % 4;
    switch (type) {
        case 0:
            gm.SetShortGameType();
            gm.StartShortGame();
            break;
        case 1: StartCustom(); break;
        case 2: StartStory(); break;
        default:
            gm.SetVersusGameType();
            gm.SetIsVersusLocal(false);
            gm.SetIsVersusIA(true);
            gm.StartOnlineVersusGame();
            break;
    }
    BeginMatch(type);
}

// Any level reached so far, as the story panel offers them.
void MonkeyPlayer::StartStory() {
    GameManager& gm = *scene_.gameManager;
    const int levels = static_cast<int>(scene_.storyManager->levelList.size());
    const int furthest = std::clamp(scene_.storyManager->currentLevelID, 0, levels - 1);
    gm.SetStoryGameType();
    gm.StartStoryGame(random_.Range(0, furthest + 1));
    if (scene_.storyPanel) scene_.storyPanel->gameObject().SetActive(false);
}

// Drawn options, one or two players at the device, now and then the extreme mode.
void MonkeyPlayer::StartCustom() {
    GlobalDatas& datas = *scene_.globalDatas;
    GameManager& gm = *scene_.gameManager;
    const bool twoPlayers = Chance(0.4f);
    gm.SetCustomGameFor(twoPlayers ? 2 : 1);
    datas.difficulty = static_cast<DifficultyName>(random_.Range(0, 5));
    datas.SetPairMode(random_.Range(0, 2));
    datas.SetDisplayCard(random_.Range(0, 2));
    datas.displayTimeAtBegin = random_.Range(0.0f, 2.0f);
    datas.noErrorMode = Chance(0.1f);
    datas.SetPlayerNumber(twoPlayers ? 2 : 1);
    datas.SetCurrentCardCollection(random_.Range(0, static_cast<int>(datas.playableCardCollection.size())));
    gm.StartCustomisableGame();
}

void MonkeyPlayer::BeginMatch(int type) {
    type_ = type;
    ++counts_.started[static_cast<std::size_t>(type)];
    phase_ = Phase::Playing;
    sawBoard_ = false;
    quitAsked_ = false;
    matchTime_ = 0.0f;
    // About half the matches are quit, at one of the moments the match controller must survive.
    const float draw = random_.Range(0.0f, 1.0f);
    const bool againstComputer = scene_.gameManager->isVersusIA;
    plan_ = draw < 0.15f                    ? QuitPlan::Opening
          : draw < 0.30f                    ? QuitPlan::Play
          : draw < 0.40f                    ? QuitPlan::VictoryWait
          : draw < 0.60f && againstComputer ? QuitPlan::ComputerTurn
                                            : QuitPlan::None;
    quitAfter_ = random_.Range(0.5f, 20.0f);
}

void MonkeyPlayer::PlayFrame(float dt) {
    matchTime_ += dt;
    if (scene_.confirmDialog->IsOpen()) return AnswerQuestion();
    if (QuitNow()) {
        quitAsked_ = true;
        world_.input().QueueTap(*scene_.quitButton);
        return;
    }
    if (Chance(kCardTap)) TapRandomCard();
    if (Chance(kLeavingCardTap)) TapLeavingCard();
    if (Chance(kScreenTap)) TapScreen();
}

// A careless player still means a quit it asked for; any other question it waves away.
void MonkeyPlayer::AnswerQuestion() {
    const ConfirmDialog& dialog = *scene_.confirmDialog;
    world_.input().QueueTap((quitAsked_ ? dialog.secondaryButton : dialog.primaryButton)->gameObject());
}

// The moment the plan names, once the match reaches it; a plan the match never reaches plays on.
bool MonkeyPlayer::QuitNow() {
    const GameManager& gm = *scene_.gameManager;
    if (quitAsked_ || !gm.CardBoardParent.Get() || !scene_.quitButton->activeInHierarchy()) return false;
    switch (plan_) {
        case QuitPlan::None: return false;
        case QuitPlan::Opening: return !gm.gameStarted && Chance(0.05f);
        case QuitPlan::Play: return gm.gameStarted && matchTime_ >= quitAfter_;
        case QuitPlan::ComputerTurn: return gm.isVersusIA && gm.playerTurn == 1 && Chance(0.1f);
        case QuitPlan::VictoryWait: return gm.gameStarted && gm.cardObjectsInBoard.empty();
    }
    return false;
}

// After a short look at the results: play again, the next story level when offered, or the menu.
void MonkeyPlayer::LeaveResults() {
    resultsWait_ -= 1.0f / 60.0f;
    if (resultsWait_ > 0.0f) return;
    const bool hasNext = scene_.nextLevelButton->gameObject().activeInHierarchy();
    const float draw = random_.Range(0.0f, 1.0f);
    Button* button = scene_.menuButton;
    if (hasNext && draw < 0.5f) {
        button = scene_.nextLevelButton;
        ++counts_.nextLevels;
    } else if (draw < 0.75f) {
        button = scene_.replayButton;
        ++counts_.replays;
    }
    world_.input().QueueTap(button->gameObject());
    if (button == scene_.menuButton) {
        phase_ = Phase::Idle;
    } else {
        BeginMatch(type_);
    }
}

// With a card up, often its true partner; otherwise any card of the board, busy or not.
void MonkeyPlayer::TapRandomCard() {
    const GameManager& gm = *scene_.gameManager;
    std::vector<CardObject*> cards;
    for (const Weak<CardObject>& entry : gm.cardObjectsInBoard) {
        if (CardObject* card = entry.Get()) cards.push_back(card);
    }
    if (cards.empty()) return;
    if (const CardObject* first = gm.firstSelected.Get(); first && Chance(kPartnerTap)) {
        for (CardObject* card : cards) {
            if (card != first && card->identification == first->identification) return Tap(*card);
        }
    }
    Tap(*cards[static_cast<std::size_t>(random_.Range(0, static_cast<int>(cards.size())))]);
}

// A paired card still playing its leaving animation, straight at its object.
void MonkeyPlayer::TapLeavingCard() {
    std::vector<CardObject*> leaving;
    for (CardObject* card : world_.FindObjectsOfType<CardObject>(true)) {
        if (card->destroyed) leaving.push_back(card);
    }
    if (leaving.empty()) return;
    CardObject* card = leaving[static_cast<std::size_t>(random_.Range(0, static_cast<int>(leaving.size())))];
    world_.input().QueueTap(card->gameObject());
    ++counts_.leavingCardTaps;
}

void MonkeyPlayer::TapScreen() {
    const glm::vec2 size = world_.service<Screen>().size();
    world_.input().QueueTap(glm::vec2(random_.Range(0.0f, size.x), random_.Range(0.0f, size.y)));
    ++counts_.screenTaps;
}

void MonkeyPlayer::Tap(CardObject& card) {
    world_.input().QueueTap(scene_.ScreenPointOf(card));
    ++counts_.cardTaps;
}

}  // namespace tf
