#include "match/saved_match.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/enums.h"
#include "data/game_enums.h"
#include "data/versus_options.h"
#include "platform/text.h"

namespace tf {
namespace {

using nlohmann::json;

// Far past the largest record a board of the content makes; a longer text is not parsed at all.
constexpr std::size_t kMaxRecordBytes = 1u << 20;
constexpr int kMaxPairs = PairsForDifficulty(Hard);
// Longer than any match is played: past it a single-precision clock at the frame pace has stopped counting.
constexpr float kMaxMatchSeconds = 7.0f * 24.0f * 3600.0f;
// Far more misses than a week of play makes, and few enough that no sum of counts overflows.
constexpr int kMaxMisses = 1 << 20;
// The players' times are sums of the clock's steps, which round a little apart from the clock.
constexpr double kTimeRounding = 1e-3;

// A field of a kind the record cannot hold.
struct Refused {
    std::string why;
};

const json& Field(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw Refused{fmt::format("it has no field \"{}\"", key)};
    return object[key];
}

int IntOf(const json& value, const char* key) {
    const bool fits = value.is_number_unsigned()  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                      : value.is_number_integer() ? value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max()
                                                  : false;
    if (!fits) throw Refused{fmt::format("its field \"{}\" is not a whole number a count can hold", key)};
    return static_cast<int>(value.get<std::int64_t>());
}

float FloatOf(const json& value, const char* key) {
    const double number = value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw Refused{fmt::format("its field \"{}\" is not a time", key)};
    }
    return static_cast<float>(number);
}

bool BoolOf(const json& value, const char* key) {
    if (!value.is_boolean()) throw Refused{fmt::format("its field \"{}\" is not true or false", key)};
    return value.get<bool>();
}

std::string StringOf(const json& value, const char* key) {
    if (!value.is_string()) throw Refused{fmt::format("its field \"{}\" is not a text", key)};
    return value.get<std::string>();
}

const json& ArrayOf(const json& value, const char* key, std::size_t most) {
    if (!value.is_array() || value.size() > most) throw Refused{fmt::format("its list \"{}\" is not one a match holds", key)};
    return value;
}

int Int(const json& o, const char* key) { return IntOf(Field(o, key), key); }
float Float(const json& o, const char* key) { return FloatOf(Field(o, key), key); }
bool Bool(const json& o, const char* key) { return BoolOf(Field(o, key), key); }

// A (min, max) pair of seconds.
std::pair<float, float> Range(const json& o, const char* key) {
    const json& pair = Field(o, key);
    if (!pair.is_array() || pair.size() != 2) throw Refused{fmt::format("its field \"{}\" is not a range", key)};
    return {FloatOf(pair[0], key), FloatOf(pair[1], key)};
}

json SlotToJson(const SavedMatch::Slot& slot) {
    return {{"card", slot.card}, {"id", slot.identification}, {"word", slot.wordSide}, {"flips", slot.flipCount}};
}

SavedMatch::Slot SlotFromJson(const json& value) {
    return {Int(value, "card"), StringOf(Field(value, "id"), "id"), Bool(value, "word"), Int(value, "flips")};
}

json PlayerToJson(const SavedMatch::Player& player) {
    return {{"pairs", player.turnWin}, {"misses", player.turnLose}, {"lucky", player.oneShotCount}, {"time", player.time}};
}

SavedMatch::Player PlayerFromJson(const json& value) {
    return {Int(value, "pairs"), Int(value, "misses"), Int(value, "lucky"), Float(value, "time")};
}

SavedMatch MatchFromJson(const json& record) {
    SavedMatch m;
    m.gameType = Int(record, "type");
    m.isVersusIA = Bool(record, "versusComputer");
    m.isVersusLocal = Bool(record, "versusLocal");
    m.levelID = Int(record, "level");
    m.moveLimit = Int(record, "moveLimit");
    m.timingBeforeShortGame = Float(record, "shortGameDisplayTime");
    m.pack = StringOf(Field(record, "pack"), "pack");
    m.difficulty = Int(record, "difficulty");
    m.playerNumber = Int(record, "playerNumber");
    m.pairMode = Int(record, "pairMode");
    m.displayCardMode = Int(record, "displayCardMode");
    m.displayTimeAtBegin = Float(record, "displayTime");
    m.noErrorMode = Bool(record, "noErrorMode");
    m.wordLangage = Int(record, "wordLanguage");
    m.cardCount = Int(record, "cardCount");
    for (const json& slot : ArrayOf(Field(record, "slots"), "slots", 2 * kMaxPairs)) m.slots.push_back(SlotFromJson(slot));
    for (const json& player : ArrayOf(Field(record, "players"), "players", 2)) m.players.push_back(PlayerFromJson(player));
    m.playerTurn = Int(record, "playerTurn");
    m.boardTurn = Int(record, "boardTurn");
    m.chainValue = Int(record, "chain");
    m.gameTimer = Float(record, "timer");
    m.lastTurnTimer = Float(record, "lastTurnTimer");
    if (record.contains("computerMemory")) m.computerMemory = Int(record, "computerMemory");
    m.stupidityLevel = Float(record, "stupidity");
    std::tie(m.thinkingMin, m.thinkingMax) = Range(record, "thinking");
    std::tie(m.memorizeMin, m.memorizeMax) = Range(record, "memorize");
    for (const json& known : ArrayOf(Field(record, "known"), "known", 2 * kMaxPairs)) {
        m.knownSlots.push_back(IntOf(known, "known"));
    }
    const json& random = Field(record, "random");
    if (!random.is_number_unsigned() && !(random.is_number_integer() && random.get<std::int64_t>() >= 0)) {
        throw Refused{"its field \"random\" is not a generator's state"};
    }
    m.randomState = random.get<std::uint64_t>();
    return m;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }
bool InRange(long long value, long long low, long long high) { return value >= low && value <= high; }
// False for NaN too.
bool InRange(float value, float low, float high) { return value >= low && value <= high; }

// The settings a match of this kind, and in the story this level, is played with.
std::string UnfitSettings(const SavedMatch& m, const MatchContent& content) {
    if (!InRange(m.gameType, ShortGame, VersusGame) || !InRange(m.difficulty, VeryEasy, Hard) ||
        !InRange(m.pairMode, 0, 1) || !InRange(m.displayCardMode, 0, 1) || !InRange(m.wordLangage, English, Spanish) ||
        !InRange(m.displayTimeAtBegin, 0.0f, kMaxDisplayTimeAtBegin) ||
        !InRange(m.timingBeforeShortGame, 0.0f, kMaxDisplayTimeAtBegin)) {
        return "its settings are out of range";
    }
    const int levels = static_cast<int>(content.levels.size());
    if (m.gameType != StoryGame) {
        int longestLimit = 0;
        for (const LevelData* level : content.levels) longestLimit = std::max(longestLimit, level ? level->moveLimit : 0);
        if (!InRange(m.levelID, 0, std::max(levels - 1, 0)) || !InRange(m.moveLimit, 0, longestLimit)) {
            return "its story fields are out of range";
        }
        return {};
    }
    const LevelData* level = InRange(m.levelID, 0, levels - 1) ? content.levels[m.levelID] : nullptr;
    if (!level || level->cardCollection != content.pack) {
        return fmt::format("its story level {} is not in the game any more", static_cast<long long>(m.levelID) + 1);
    }
    if (m.difficulty != level->difficulty || m.displayCardMode != level->displayCardMode ||
        m.displayTimeAtBegin != level->displayTimeAtBegin || m.pairMode != level->pairMode ||
        m.moveLimit != level->moveLimit || m.noErrorMode) {
        return fmt::format("its settings are not those of story level {}", m.levelID + 1);
    }
    return {};
}

// Who plays, what each has found and missed, and the clock, as the moves so far add them up.
std::string UnfitPlayers(const SavedMatch& m) {
    const int players = m.gameType == VersusGame ? 2 : 1;
    if (m.playerNumber != players || static_cast<int>(m.players.size()) != players ||
        !InRange(m.playerTurn, 0, players - 1)) {
        return "its players do not add up";
    }
    if (!InRange(m.gameTimer, 0.0f, kMaxMatchSeconds) || !InRange(m.lastTurnTimer, 0.0f, m.gameTimer)) {
        return "its clock is out of range";
    }
    long long pairs = 0, misses = 0;
    double time = 0.0;
    for (const SavedMatch::Player& p : m.players) {
        if (!InRange(p.turnWin, 0, kMaxPairs) || !InRange(p.oneShotCount, 0, p.turnWin) ||
            !InRange(p.turnLose, 0, kMaxMisses) || !(p.time >= 0.0f)) {
            return "a player's counts are out of range";
        }
        pairs += p.turnWin, misses += p.turnLose, time += p.time;
    }
    if (time > m.lastTurnTimer * (1.0 + kTimeRounding) + kTimeRounding) return "its players' times exceed its clock";
    // The extreme mode ends the match at its first miss, a story level at the miss past its limit's next.
    const long long mostMisses = m.noErrorMode ? 0 : m.moveLimit > 0 ? m.moveLimit + 1LL : kMaxMisses;
    if (m.boardTurn != misses || m.boardTurn > mostMisses || !InRange(static_cast<long long>(m.chainValue), 0LL, pairs)) {
        return "its misses and pairs do not add up";
    }
    return {};
}

// How many pairs of each card of the pack a deal can hold: as many as the asset names of the pack
// give its index, once for each time the deal repeats the pack to fill the board.
std::vector<int> DealtPairsAtMost(const CardCollection& pack, int pairs) {
    const int size = static_cast<int>(pack.cardDatas.size());
    std::vector<int> dealt(pack.cardDatas.size(), 0);
    const int repeats = (pairs + size - 1) / size;
    for (const CardData* card : pack.cardDatas) {
        for (const std::string& piece : card ? SplitNonDigits(card->assetName) : std::vector<std::string>()) {
            if (const auto number = ParseInt32(piece)) dealt[*number % size] += repeats;
        }
    }
    return dealt;
}

// Each card still on the board is one of the pack where the record says, and what is left can be
// cleared: every face an even number of times, no more often than the deal can give it.
std::string UnfitBoard(const SavedMatch& m, const CardCollection& pack) {
    if (m.cardCount != PairsForDifficulty(m.difficulty) || static_cast<int>(m.slots.size()) != 2 * m.cardCount ||
        pack.cardDatas.empty()) {
        return "its board does not add up";
    }
    const int cards = static_cast<int>(pack.cardDatas.size());
    std::vector<int> pictures(pack.cardDatas.size(), 0), words(pack.cardDatas.size(), 0);
    int found = 0;
    for (const SavedMatch::Slot& slot : m.slots) {
        if (slot.card == -1) {
            ++found;
            continue;
        }
        if (!InRange(slot.card, 0, cards - 1) || !pack.cardDatas[slot.card] ||
            pack.cardDatas[slot.card]->identification != slot.identification) {
            return fmt::format("the card \"{}\" is not in the theme \"{}\" any more", slot.identification, m.pack);
        }
        // A miss turns both its cards back once.
        if (!InRange(slot.flipCount, 0, m.boardTurn) || (slot.wordSide && m.pairMode != ImageToText)) {
            return "a card on its board is out of range";
        }
        ++(slot.wordSide ? words : pictures)[slot.card];
    }
    long long pairs = 0;
    for (const SavedMatch::Player& p : m.players) pairs += p.turnWin;
    if (found != 2 * pairs) return "its found pairs do not add up";
    const std::vector<int> dealt = DealtPairsAtMost(pack, m.cardCount);
    // In the picture-to-word mode each pair dealt is one picture and one word.
    const int perPair = m.pairMode == ImageToText ? 1 : 2;
    for (int card = 0; card < cards; ++card) {
        if ((pictures[card] + words[card]) % 2 != 0 || pictures[card] > perPair * dealt[card] || words[card] > dealt[card]) {
            return fmt::format("its board can never be cleared: the card \"{}\" is not in pairs", pack.cardDatas[card]->identification);
        }
    }
    return {};
}

// The computer's temper as a match of its memory step draws it, on a board the versus screen
// offers, and the places it remembers, each a card still on the board, each once and no more than
// the step holds. Outside a match against it the brain holds its defaults or the last draw.
std::string UnfitComputer(const SavedMatch& m) {
    const bool drawn = m.isVersusIA;
    if (!IsComputerMemory(m.computerMemory) || (drawn && !IsComputerBoardSize(m.difficulty))) {
        return "its settings against the computer are out of range";
    }
    const ComputerTemper temper = TemperFor(static_cast<ComputerMemory>(m.computerMemory));
    if (!InRange(m.stupidityLevel, drawn ? temper.lowestLevel : 0.0f, drawn ? temper.highestLevel : 1.0f) ||
        !InRange(m.thinkingMin, drawn ? 0.1f : 0.0f, drawn ? 0.2f : 0.5f) ||
        !InRange(m.thinkingMax, drawn ? 0.2f : m.thinkingMin, 0.5f) ||
        !InRange(m.memorizeMin, drawn ? 0.2f : 0.0f, drawn ? 0.3f : 0.8f) ||
        !InRange(m.memorizeMax, drawn ? 0.3f : m.memorizeMin, drawn ? 0.6f : 0.8f)) {
        return "the computer's temper is out of range";
    }
    std::vector<bool> remembered(m.slots.size(), false);
    for (const int known : m.knownSlots) {
        if (!InRange(known, 0, static_cast<int>(m.slots.size()) - 1) || m.slots[known].card == -1 || remembered[known]) {
            return "the computer remembers a place that is not a card on the board";
        }
        remembered[known] = true;
    }
    if (drawn && temper.memorySpan > 0 && m.knownSlots.size() > temper.memorySpan) {
        return "the computer remembers more places than its memory holds";
    }
    return {};
}

}  // namespace

std::string ToText(const SavedMatch& m) {
    json slots = json::array();
    for (const SavedMatch::Slot& slot : m.slots) slots.push_back(SlotToJson(slot));
    json players = json::array();
    for (const SavedMatch::Player& player : m.players) players.push_back(PlayerToJson(player));
    const json record = {
        {"version", SavedMatch::kVersion}, {"type", m.gameType}, {"versusComputer", m.isVersusIA},
        {"versusLocal", m.isVersusLocal}, {"level", m.levelID}, {"moveLimit", m.moveLimit},
        {"shortGameDisplayTime", m.timingBeforeShortGame}, {"pack", m.pack}, {"difficulty", m.difficulty},
        {"playerNumber", m.playerNumber}, {"pairMode", m.pairMode}, {"displayCardMode", m.displayCardMode},
        {"displayTime", m.displayTimeAtBegin}, {"noErrorMode", m.noErrorMode}, {"wordLanguage", m.wordLangage},
        {"cardCount", m.cardCount}, {"slots", slots}, {"players", players}, {"playerTurn", m.playerTurn},
        {"boardTurn", m.boardTurn}, {"chain", m.chainValue}, {"timer", m.gameTimer}, {"lastTurnTimer", m.lastTurnTimer},
        {"computerMemory", m.computerMemory}, {"stupidity", m.stupidityLevel}, {"thinking", {m.thinkingMin, m.thinkingMax}},
        {"memorize", {m.memorizeMin, m.memorizeMax}}, {"known", m.knownSlots}, {"random", m.randomState},
    };
    return record.dump();
}

std::optional<SavedMatch> SavedMatchFromText(std::string_view text, std::string& why) {
    if (text.size() > kMaxRecordBytes) {
        why = "it is far longer than any match's record";
        return std::nullopt;
    }
    try {
        const json record = json::parse(text);
        if (Int(record, "version") != SavedMatch::kVersion) {
            why = "it was saved by another version of the game";
            return std::nullopt;
        }
        return MatchFromJson(record);
    } catch (const Refused& refused) {
        why = refused.why;
    } catch (const json::exception& error) {
        why = error.what();
    }
    return std::nullopt;
}

std::string Unfit(const SavedMatch& m, const MatchContent& content) {
    if (!content.pack) return fmt::format("its theme \"{}\" is not in the game", m.pack);
    // In this order: each check relies on the fields the ones before it have bounded.
    std::string why = UnfitSettings(m, content);
    if (why.empty()) why = UnfitPlayers(m);
    if (why.empty()) why = UnfitBoard(m, *content.pack);
    if (why.empty()) why = UnfitComputer(m);
    return why;
}

}  // namespace tf
