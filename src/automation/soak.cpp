/*
 * Drives the game scene with simulated input, frame by frame, until enough matches have ended,
 * checking the match invariants as it goes and turning the outcome into an exit code. Prepare must
 * succeed before Run or PrintCounts, because it creates the monkey player that both dereference.
 * Broken rules go to the error stream as they occur, and the totals go to the output stream at the
 * end. A match that outlasts its time limit counts as a broken rule and is then quit through the
 * interface, so the run can move on.
 */
#include "automation/soak.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "progression/story_manager.h"
#include "scenes/game_scene.h"
#include "automation/match_invariants.h"
#include "automation/monkey_player.h"

namespace tf {
namespace {

// PrintCounts indexes this by position in the started counts, so the order must match theirs and
// each slot needs a name.
constexpr const char* kTypeNames[] = {"short", "custom", "story", "versus"};

class Soak {
public:
    Soak(World& world, GameScene& scene, const SoakOptions& options, std::ostream& err)
        : world_(world), scene_(scene), options_(options), err_(err), invariants_(scene) {}

    // Empty when the scene can be played, else why not.
    std::string Prepare() {
        if (!world_.LoadScene(GameScene::kName)) return "the game scene is not registered";
        // The checks below follow globalDatas and storyManager without null tests, so both must be
        // set once this step returns.
        world_.Step(SoakOptions::kFrame);
        if (scene_.globalDatas->playableCardCollection.empty()) return "the content offers no playable pack";
        if (scene_.storyManager->levelList.empty()) return "the content has no story level";
        monkey_ = std::make_unique<MonkeyPlayer>(world_, scene_, options_.seed);
        return {};
    }

    void Run() {
        // Counts ended matches, not started ones, so a match still in progress keeps the loop
        // going.
        while (monkey_->counts().Ended() < options_.matches) {
            monkey_->BeforeFrame(SoakOptions::kFrame);
            world_.Step(SoakOptions::kFrame);
            ++frames_;
            for (const std::string& rule : invariants_.Check()) Report(rule);
            // The flag limits a stuck match to one report instead of one on each later frame. At
            // 1/60 s a frame, the default limit of 900 s is about 54,000 frames.
            if (monkey_->InMatch() && monkey_->MatchTime() > options_.matchTimeLimit && !stuckReported_) {
                Report(fmt::format("a match is still going after {:.0f} s: {}", options_.matchTimeLimit, State()));
                stuckReported_ = true;
                // The quit tap gets a frame of its own before the dialog button is tapped; that
                // second tap waits for the loop's next step.
                world_.input().QueueTap(*scene_.quitButton);
                world_.Step(SoakOptions::kFrame);
                world_.input().QueueTap(scene_.confirmDialog->secondaryButton->gameObject());
            }
            // Rearmed between matches, so that a later stuck match is reported too.
            if (!monkey_->InMatch()) stuckReported_ = false;
        }
    }

    void PrintCounts(std::ostream& out) const {
        const SoakCounts& c = monkey_->counts();
        std::string types;
        for (std::size_t i = 0; i < c.started.size(); ++i)
            types += fmt::format("{}{} {}", i ? ", " : "", kTypeNames[i], c.started[i]);
        out << fmt::format("soak: {} matches ended ({} started: {})\n", c.Ended(), c.Started(), types);
        out << fmt::format("soak: {} won, {} quit by the monkey, {} ended at a miss by the rules; "
                           "{} replays, {} next levels\n",
                           c.won, c.quitByMonkey, c.quitByRules, c.replays, c.nextLevels);
        out << fmt::format("soak: taps: {} on cards, {} on leaving cards, {} on screen points\n", c.cardTaps,
                           c.leavingCardTaps, c.screenTaps);
        out << fmt::format("soak: {} frames, {:.0f} s of game time, story reached level {}\n", frames_, world_.time(),
                           scene_.storyManager->currentLevelID);
        out << fmt::format("soak: {} broken rules\n", broken_);
    }

    int broken() const { return broken_; }

private:
    // A one-line snapshot of the match for the stuck report. Any state other than Busy prints as
    // WaitForPlaying.
    std::string State() const {
        const GameManager& gm = *scene_.gameManager;
        return fmt::format("type {}, {} players, state {}, timer {}, turn {}, {} cards, first {}, second {}, "
                           "selection {}, computer {}, results {}",
                           static_cast<int>(gm.e_GAME_TYPE), scene_.globalDatas->playerNumber,
                           gm.e_GAME_STATE == Busy ? "Busy" : "WaitForPlaying", gm.gameStarted ? "on" : "off",
                           gm.playerTurn, gm.cardObjectsInBoard.size(), gm.firstSelected ? "yes" : "no",
                           gm.secondSelected ? "yes" : "no", gm.selectCardRoutine.IsRunning() ? "runs" : "idle",
                           gm.isVersusIA ? "plays" : "absent", scene_.ResultsShown() ? "shown" : "hidden");
    }

    void Report(const std::string& rule) {
        // The count goes up even when nothing is printed, so the total and the exit code stay
        // right: with a limit of 20, the 21st broken rule is counted silently.
        if (++broken_ <= options_.maxReported) {
            const SoakCounts& c = monkey_->counts();
            err_ << fmt::format("soak: frame {}, match {}: {}\n", frames_, c.Started(), rule);
        }
    }

    World& world_;
    GameScene& scene_;
    // Held by reference, so the caller's options must outlive this object.
    const SoakOptions& options_;
    std::ostream& err_;
    MatchInvariants invariants_;
    // Null until Prepare succeeds.
    std::unique_ptr<MonkeyPlayer> monkey_;
    long long frames_ = 0;
    int broken_ = 0;
    bool stuckReported_ = false;
};

}  // namespace

int RunSoak(World& world, GameScene& scene, const SoakOptions& options, std::ostream& out, std::ostream& err) {
    Soak soak(world, scene, options, err);
    // Returns before PrintCounts, which would follow the null monkey_.
    if (const std::string problem = soak.Prepare(); !problem.empty()) {
        err << "twinflip: " << problem << "\n";
        return 2;
    }
    soak.Run();
    soak.PrintCounts(out);
    return soak.broken() == 0 ? 0 : 1;
}

}  // namespace tf
