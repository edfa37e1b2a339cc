/*
 * Feeds the commands of a parsed script into a running world frame by frame, and turns the first
 * one that fails into a message and exit code 1. PlayScript alternates BeforeFrame and
 * World::Step; BeforeFrame hands the current command to Run, whose Outcome says whether to go on,
 * wait a frame or try the same command again. Between frames the runner keeps the command index,
 * the clock, the phase of a two-card move and its second card. Time is the sum of the frame
 * lengths passed in, not wall time.
 */
#include "automation/script_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <iterator>

#include <fmt/format.h>

#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/text_mesh.h"
#include "platform/ui/text.h"
#include "platform/text_entry.h"
#include "platform/world.h"
#include "scenes/game_scene.h"

namespace tf {
namespace {

// Float sums of 1/60 s fall a hair short of round figures.
constexpr double kTimeSlack = 1e-4;

// One line whatever the label holds, so a failure reads as one message.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "\"";
}

std::string Seconds(float seconds) { return fmt::format("{:g} s", seconds); }

// A card marked destroyed counts as gone even while a pointer to it can still be had.
bool IsLive(const CardObject* card) { return card && !card->destroyed; }

}  // namespace

LoadedScript LoadScriptFile(const std::filesystem::path& file) {
    LoadedScript loaded;
    std::error_code ec;
    // Checked before opening: opening a FIFO waits for a writer, and a device never ends.
    if (!std::filesystem::is_regular_file(file, ec)) {
        loaded.error = file.string() + ": cannot read the script: not a regular file";
        return loaded;
    }
    std::ifstream in(file, std::ios::binary);
    // Asks for one byte more than the limit: a file of exactly 4194304 bytes passes, and a longer
    // one shows as 4194305 without being read to its end.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the fail and eof bits together, which is the normal
    // case; failing without eof, as after an open that did not work, is the error.
    if (in.bad() || (!in && !in.eof())) {
        loaded.error = file.string() + ": cannot read the script";
    } else if (text.size() > kMaxScriptBytes) {
        loaded.error = fmt::format("{}: the script is longer than {} bytes", file.string(), kMaxScriptBytes);
    } else if (ParsedScript parsed = ParseScript(text); parsed.error) {
        loaded.error = fmt::format("{}:{}: {}", file.string(), parsed.error->line, parsed.error->message);
    } else {
        loaded.commands = std::move(parsed.commands);
    }
    return loaded;
}

int PlayScript(World& world, ScriptRunner& runner, float dt, std::ostream& errors) {
    while (!runner.done()) {
        // Catches a quit caused by the last step, such as a tap on the quit button, before another
        // command runs.
        if (world.application().QuitRequested()) {
            runner.GameEnded();
            break;
        }
        runner.BeforeFrame(world, dt);
        // The last command may have finished or failed the script just now, and then no further
        // frame is run.
        if (!runner.done()) world.Step(dt);
    }
    if (runner.failure()) errors << *runner.failure() << '\n';
    return runner.exitCode();
}

// The object's own label wins over a descendant's, and Text over TextMesh at each level. A label
// with empty text still gives a value; nullopt means no label component was found.
std::optional<std::string> LabelTextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->PlainText();
    if (const TextMesh* mesh = object.GetComponent<TextMesh>()) return mesh->text;
    if (const Text* text = object.GetComponentInChildren<Text>()) return text->PlainText();
    if (const TextMesh* mesh = object.GetComponentInChildren<TextMesh>()) return mesh->text;
    return std::nullopt;
}

ScriptRunner::ScriptRunner(std::string fileName, std::vector<ScriptCommand> commands, const GameScene& scene,
                           Screenshot screenshot)
    : fileName_(std::move(fileName)), commands_(std::move(commands)), scene_(scene), screenshot_(std::move(screenshot)) {}

void ScriptRunner::BeforeFrame(World& world, float dt) {
    while (!done()) {
        if (next_ >= commands_.size()) {
            finished_ = true;
            break;
        }
        // Set on the first try only, so a command tried again over many frames measures its
        // timeout from its beginning and keeps its phase.
        if (!commandStarted_) {
            commandStarted_ = true;
            commandStart_ = clock_;
            phase_ = kTapFirst;
        }
        const Outcome outcome = Run(commands_[next_], world);
        // Again leaves next_ alone, so the same command resumes next frame. Outcome::Next loops
        // on, so a run of passing expects is checked within one frame.
        if (outcome == Outcome::Again || outcome == Outcome::Failed) break;
        ++next_;
        commandStarted_ = false;
        if (outcome == Outcome::NextFrame) break;
    }
    // Advanced after the commands, so a first try sees 0 s elapsed: at 1/60 s a frame, `wait 0.5`
    // passes on its 31st try, after 30 frames.
    clock_ += dt;
}

void ScriptRunner::GameEnded() {
    if (done()) return;
    // A script whose last tap quits the game has run every command, though BeforeFrame had no
    // chance to notice; that is a success.
    if (next_ >= commands_.size()) {
        finished_ = true;
        return;
    }
    Fail("the game ended before this line ran");
}

ScriptRunner::Outcome ScriptRunner::Run(const ScriptCommand& command, World& world) {
    switch (command.kind) {
        case ScriptCommandKind::Tap: return Tap(command, world);
        case ScriptCommandKind::Card: return TapCard(command, world);
        case ScriptCommandKind::CardPair:
        case ScriptCommandKind::CardMiss:
        case ScriptCommandKind::ClearBoard: return TapTwoCards(command, world);
        case ScriptCommandKind::Key:
            world.input().QueueKeyDown(command.key);
            return Outcome::NextFrame;
        case ScriptCommandKind::Type:
            world.service<TextEntry>().Type(command.text);
            return Outcome::NextFrame;
        case ScriptCommandKind::Wait: return elapsed() + kTimeSlack >= command.seconds ? Outcome::Next : Outcome::Again;
        case ScriptCommandKind::WaitUntil: return WaitUntil(command, world);
        case ScriptCommandKind::WaitTurn: return WaitTurn(command);
        case ScriptCommandKind::Screenshot:
            if (screenshot_) screenshot_(command.path);
            return Outcome::NextFrame;
        case ScriptCommandKind::Expect:
        case ScriptCommandKind::ExpectContains: return Expect(command, world);
        case ScriptCommandKind::Quit:
            world.application().Quit();
            // Ends the script as done, with exit code 0, before PlayScript looks at the quit
            // request; commands after this one are skipped.
            finished_ = true;
            return Outcome::Next;
    }
    return Fail("unknown command");
}

// Looks once and does not wait, so an object that appears later needs a wait-until before the tap.
ScriptRunner::Outcome ScriptRunner::Tap(const ScriptCommand& command, World& world) {
    GameObject* object = world.Find(command.path);
    if (!object) return Fail(command.path + " not found");
    if (!object->activeInHierarchy()) return Fail(command.path + " is hidden");
    // As a finger's tap elsewhere, it puts the keyboard away.
    if (TextEntry& entry = world.service<TextEntry>(); !entry.IsTypingInto(*object)) entry.End();
    world.input().QueueTap(*object);
    return Outcome::NextFrame;
}

ScriptRunner::Outcome ScriptRunner::TapCard(const ScriptCommand& command, World& world) {
    if (const Outcome turn = AwaitTurn(ScriptCommand::kDefaultTimeout); turn != Outcome::Next) return turn;
    std::string why;
    const CardObject* card = CardAt(command.position, why);
    if (!card) return Fail(why);
    QueueTap(world, *card);
    return Outcome::NextFrame;
}

// A card-pair or card-miss goes tap first, check it turned, tap second; clearing the board goes
// round again from the start of the next move until no card is left.
ScriptRunner::Outcome ScriptRunner::TapTwoCards(const ScriptCommand& command, World& world) {
    const GameManager* gm = scene_.gameManager;
    const bool clear = command.kind == ScriptCommandKind::ClearBoard;
    const float timeout = clear ? command.seconds : ScriptCommand::kDefaultTimeout;
    const bool moveStart = phase_ == kTapFirst || phase_ == kNextMove;
    // After a move, no live card means the board is cleared. At the command's start it means so
    // only once the match has started; before that the cards may still be coming, so AwaitTurn
    // waits.
    if (clear && moveStart && !HasLiveCards() && (phase_ == kNextMove || gm->gameStarted)) return Outcome::Next;
    if (moveStart) {
        if (const Outcome turn = AwaitTurn(timeout); turn != Outcome::Next) return turn;
        CardObject* first = nullptr;
        if (std::string why = PickTwoCards(command.kind != ScriptCommandKind::CardMiss, first); !why.empty()) {
            return Fail(why);
        }
        QueueTap(world, *first);
        phase_ = kCheckFirst;
        // Again rather than NextFrame: a frame passes for the tap to act, and the same command
        // comes back in the check phase.
        return Outcome::Again;
    }
    if (phase_ == kCheckFirst) {
        if (!gm->firstSelected) return Fail("the tap on the first card did not turn it (is something over the board?)");
        // Moves on from the check, so waiting several frames for the second tap does not repeat
        // it.
        phase_ = kTapSecond;
    }
    if (const Outcome turn = AwaitTurn(timeout); turn != Outcome::Next) return turn;
    const CardObject* second = secondCard_.Get();
    if (!IsLive(second)) return Fail("the second card left the board before it was tapped");
    QueueTap(world, *second);
    if (!clear) return Outcome::NextFrame;
    // Not kTapFirst, so that an empty board seen next ends the command whatever gameStarted says
    // by then.
    phase_ = kNextMove;
    return Outcome::Again;
}

// The first card in board positions and the first after it that pairs with it (or differs).
std::string ScriptRunner::PickTwoCards(bool pair, CardObject*& first) {
    std::vector<CardObject*> cards;
    for (const Weak<CardObject>& entry : scene_.gameManager->cardObjectsInBoard) {
        if (IsLive(entry.Get())) cards.push_back(entry.Get());
    }
    if (cards.empty()) return "no card is on the board";
    // Orders by board place, whatever the order of the list; cards without a place sort as 0 and
    // keep their list order.
    std::stable_sort(cards.begin(), cards.end(), [this](const CardObject* a, const CardObject* b) {
        return PositionOf(*a).value_or(0) < PositionOf(*b).value_or(0);
    });
    first = cards.front();
    // One test serves both commands: with cat, dog, cat on the board, a pair picks the third card
    // and a miss the second.
    const auto second = std::find_if(cards.begin() + 1, cards.end(), [first, pair](const CardObject* card) {
        return (card->identification == first->identification) == pair;
    });
    if (second == cards.end()) return pair ? "no two cards of the board pair" : "no two cards of the board differ";
    // Held weakly because frames pass before it is tapped, and the card may be destroyed
    // meanwhile.
    secondCard_ = Weak<CardObject>(*second);
    return {};
}

ScriptRunner::Outcome ScriptRunner::WaitUntil(const ScriptCommand& command, World& world) {
    const GameObject* object = world.Find(command.path);
    // A path that finds nothing counts as hidden, so waiting for `hidden` also succeeds once the
    // object is gone.
    const bool shown = object && object->activeInHierarchy();
    if (shown == command.shown) return Outcome::Next;
    if (elapsed() + kTimeSlack < command.seconds) return Outcome::Again;
    const char* state = object ? "still hidden" : "not found";
    if (!command.shown) state = "still shown";
    return Fail(fmt::format("{} {} after {}", command.path, state, Seconds(command.seconds)));
}

ScriptRunner::Outcome ScriptRunner::WaitTurn(const ScriptCommand& command) { return AwaitTurn(command.seconds); }

// The board is tested before the time, so a timeout fails only a board that is busy. Elapsed time
// runs from the command's start, so clear-board's timeout spans all its moves.
ScriptRunner::Outcome ScriptRunner::AwaitTurn(float timeout) {
    if (BoardTakesTap()) return Outcome::Next;
    if (elapsed() + kTimeSlack < timeout) return Outcome::Again;
    const GameManager* gm = scene_.gameManager;
    // Stands when none of the cases below holds, which leaves a game state other than
    // WaitForPlaying.
    std::string why = "the board stayed busy";
    if (!gm || gm->cardObjectsInBoard.empty()) {
        why = "no card is on the board";
    } else if (scene_.ResultsShown()) {
        why = "the results are up";
    } else if (!gm->gameStarted) {
        why = "the match did not open";
    } else if (gm->isVersusIA && gm->playerTurn != 0) {
        why = "the computer kept the turn";
    }
    return Fail(fmt::format("the board took no tap within {}: {}", Seconds(timeout), why));
}

ScriptRunner::Outcome ScriptRunner::Expect(const ScriptCommand& command, World& world) {
    const GameObject* object = world.Find(command.path);
    if (!object) return Fail(command.path + " not found");
    if (!object->activeInHierarchy()) return Fail(command.path + " is hidden");
    const std::optional<std::string> text = LabelTextOf(*object);
    if (!text) return Fail(command.path + " has no label");
    const bool exact = command.kind == ScriptCommandKind::Expect;
    if (exact ? *text == command.text : text->find(command.text) != std::string::npos) return Outcome::Next;
    const char* relation = exact ? "expected" : "which does not contain";
    return Fail(fmt::format("{} shows {}, {} {}", command.path, Quoted(*text), relation, Quoted(command.text)));
}

ScriptRunner::Outcome ScriptRunner::Fail(std::string message) {
    const int line = next_ < commands_.size() ? commands_[next_].line : 0;
    failure_ = fmt::format("{}:{}: {}", fileName_, line, message);
    return Outcome::Failed;
}

bool ScriptRunner::HasLiveCards() const {
    const GameManager* gm = scene_.gameManager;
    return gm && std::any_of(gm->cardObjectsInBoard.begin(), gm->cardObjectsInBoard.end(),
                             [](const Weak<CardObject>& card) { return IsLive(card.Get()); });
}

bool ScriptRunner::BoardTakesTap() const {
    const GameManager* gm = scene_.gameManager;
    if (!gm || !gm->gameStarted || gm->e_GAME_STATE != WaitForPlaying) return false;
    // Against the computer only turn 0 is the player's; otherwise the turn is not looked at, and
    // the script taps for whoever has it.
    if (gm->isVersusIA && gm->playerTurn != 0) return false;
    return !gm->cardObjectsInBoard.empty() && !scene_.ResultsShown();
}

CardObject* ScriptRunner::CardAt(int position, std::string& why) const {
    const GameManager* gm = scene_.gameManager;
    for (const Weak<CardObject>& entry : gm->cardObjectsInBoard) {
        CardObject* card = entry.Get();
        if (IsLive(card) && PositionOf(*card) == position) return card;
    }
    // cardCount counts pairs: 10 pairs make positions 0 to 19, so 20 is out of range while an
    // empty 7 has lost its card.
    const int positions = 2 * gm->gameBoard.cardCount;
    if (position >= positions) {
        why = fmt::format("there is no board position {}: the board has {} (0 to {})", position, positions, positions - 1);
    } else {
        why = fmt::format("the card at board position {} has left the board", position);
    }
    return nullptr;
}

// From the card's place under the board parent, which the layout sets once per match.
std::optional<int> ScriptRunner::PositionOf(const CardObject& card) const {
    const GameManager* gm = scene_.gameManager;
    if (gm->cardByLine <= 0 || gm->cardOffsetX <= 0.0f || gm->cardOffsetZ <= 0.0f) return std::nullopt;
    const glm::vec3 local = card.transform().localPosition;
    // Rounds to the nearest place, so small float errors do no harm: x 2.98 with an offset of 1.5
    // gives column 2.
    const int column = static_cast<int>(std::lround(local.x / gm->cardOffsetX));
    const int row = static_cast<int>(std::lround(local.z / gm->cardOffsetZ));
    // A column past the row's end would pass for a place in the next row: with 5 a row, row 0
    // column 5 would read as position 5, which is row 1 column 0.
    if (column < 0 || column >= gm->cardByLine || row < 0) return std::nullopt;
    return row * gm->cardByLine + column;
}

void ScriptRunner::QueueTap(World& world, const CardObject& card) const {
    // Goes in as a screen point, not as the card, so the tap may not reach it; hence the check on
    // the first card in TapTwoCards.
    world.input().QueueTap(scene_.ScreenPointOf(card));
}

}  // namespace tf
