/*
 * Turns a match in progress into one line of JSON text and back again. ToText and
 * SavedMatchFromText mirror each other through shared key strings, many of which differ from the
 * member names, so a key renamed on one side must be renamed on the other. Reading is all or
 * nothing: the library throws on malformed text, a missing key or an unconvertible type, and a
 * single catch turns that into an empty result with a reason.
 */
#include "match/saved_match.h"

#include <nlohmann/json.hpp>

namespace tf {
namespace {

using nlohmann::json;

json SlotToJson(const SavedMatch::Slot& slot) {
    return {{"card", slot.card}, {"id", slot.identification}, {"word", slot.wordSide}, {"flips", slot.flipCount}};
}

// The braces fill Slot by position, so the values must stay in the order its fields are declared.
// A missing key makes at() throw, which SavedMatchFromText catches.
SavedMatch::Slot SlotFromJson(const json& value) {
    return {value.at("card").get<int>(), value.at("id").get<std::string>(), value.at("word").get<bool>(),
            value.at("flips").get<int>()};
}

json PlayerToJson(const SavedMatch::Player& player) {
    return {{"pairs", player.turnWin}, {"misses", player.turnLose}, {"lucky", player.oneShotCount}, {"time", player.time}};
}

// Also filled by position. The first three fields are all int, so swapping two of them would still
// compile and quietly exchange the counts.
SavedMatch::Player PlayerFromJson(const json& value) {
    return {value.at("pairs").get<int>(), value.at("misses").get<int>(), value.at("lucky").get<int>(),
            value.at("time").get<float>()};
}

}  // namespace

std::string ToText(const SavedMatch& m) {
    // Starting from array() writes an empty list as [] rather than null.
    json slots = json::array();
    for (const SavedMatch::Slot& slot : m.slots) slots.push_back(SlotToJson(slot));
    json players = json::array();
    for (const SavedMatch::Player& player : m.players) players.push_back(PlayerToJson(player));
    // A braced list whose items are all pairs led by a string becomes an object, while two plain
    // numbers, as for "thinking", become an array read back by index. A float that is not finite
    // is written as null, which the reader then rejects.
    const json record = {
        {"version", SavedMatch::kVersion}, {"type", m.gameType}, {"versusComputer", m.isVersusIA},
        {"versusLocal", m.isVersusLocal}, {"level", m.levelID}, {"moveLimit", m.moveLimit},
        {"shortGameDisplayTime", m.timingBeforeShortGame}, {"pack", m.pack}, {"difficulty", m.difficulty},
        {"playerNumber", m.playerNumber}, {"pairMode", m.pairMode}, {"displayCardMode", m.displayCardMode},
        {"displayTime", m.displayTimeAtBegin}, {"noErrorMode", m.noErrorMode}, {"wordLanguage", m.wordLangage},
        {"cardCount", m.cardCount}, {"slots", slots}, {"players", players}, {"playerTurn", m.playerTurn},
        {"boardTurn", m.boardTurn}, {"chain", m.chainValue}, {"timer", m.gameTimer}, {"lastTurnTimer", m.lastTurnTimer},
        {"stupidity", m.stupidityLevel}, {"thinking", {m.thinkingMin, m.thinkingMax}},
        {"memorize", {m.memorizeMin, m.memorizeMax}}, {"known", m.knownSlots}, {"random", m.randomState},
    };
    // Strings must be valid UTF-8, since dump() throws on other bytes.
    return record.dump();
}

std::optional<SavedMatch> SavedMatchFromText(std::string_view text, std::string& why) {
    try {
        const json record = json::parse(text);
        // Checked before the other fields, so a record of version 2 read where kVersion is 1
        // reports the version and not some missing key.
        if (record.at("version").get<int>() != SavedMatch::kVersion) {
            why = "it was saved by another version of the game";
            return std::nullopt;
        }
        // Filled locally and returned only once complete, so a failure halfway never hands out a
        // partial match.
        SavedMatch m;
        m.gameType = record.at("type").get<int>();
        m.isVersusIA = record.at("versusComputer").get<bool>();
        m.isVersusLocal = record.at("versusLocal").get<bool>();
        m.levelID = record.at("level").get<int>();
        m.moveLimit = record.at("moveLimit").get<int>();
        m.timingBeforeShortGame = record.at("shortGameDisplayTime").get<float>();
        m.pack = record.at("pack").get<std::string>();
        m.difficulty = record.at("difficulty").get<int>();
        m.playerNumber = record.at("playerNumber").get<int>();
        m.pairMode = record.at("pairMode").get<int>();
        m.displayCardMode = record.at("displayCardMode").get<int>();
        m.displayTimeAtBegin = record.at("displayTime").get<float>();
        m.noErrorMode = record.at("noErrorMode").get<bool>();
        m.wordLangage = record.at("wordLanguage").get<int>();
        m.cardCount = record.at("cardCount").get<int>();
        for (const json& slot : record.at("slots")) m.slots.push_back(SlotFromJson(slot));
        for (const json& player : record.at("players")) m.players.push_back(PlayerFromJson(player));
        m.playerTurn = record.at("playerTurn").get<int>();
        m.boardTurn = record.at("boardTurn").get<int>();
        m.chainValue = record.at("chain").get<int>();
        m.gameTimer = record.at("timer").get<float>();
        m.lastTurnTimer = record.at("lastTurnTimer").get<float>();
        m.stupidityLevel = record.at("stupidity").get<float>();
        m.thinkingMin = record.at("thinking").at(0).get<float>();
        m.thinkingMax = record.at("thinking").at(1).get<float>();
        m.memorizeMin = record.at("memorize").at(0).get<float>();
        m.memorizeMax = record.at("memorize").at(1).get<float>();
        m.knownSlots = record.at("known").get<std::vector<int>>();
        // Read as a 64-bit integer: passing through a double would lose low bits above 2^53 and
        // change the later draws.
        m.randomState = record.at("random").get<std::uint64_t>();
        return m;
    } catch (const json::exception& error) {
        why = error.what();
        return std::nullopt;
    }
}

}  // namespace tf
