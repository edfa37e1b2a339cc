#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/card_data.h"

namespace tf {

// A match in progress as it stood at its last settled move, in the form it is stored under
// the preferences. Cards are named by their pack and their place in it, so a record from
// other content can be told apart and dropped.
struct SavedMatch {
    // Raised when a field changes meaning; a record of another version is dropped.
    static constexpr int kVersion = 1;

    // One place of the board, in layout order.
    struct Slot {
        int card = -1;               // index in the pack's cards; -1 once its pair was found
        std::string identification;  // of that card, to check the pack still holds it there
        bool wordSide = false;
        int flipCount = 0;
    };
    struct Player {
        int turnWin = 0;
        int turnLose = 0;
        int oneShotCount = 0;
        float time = 0.0f;  // seconds
    };

    // The match and its settings
    int gameType = 0;  // E_GAME_TYPE
    bool isVersusIA = false;
    bool isVersusLocal = false;
    int levelID = 0;
    int moveLimit = 0;
    float timingBeforeShortGame = 0.0f;
    std::string pack;  // the pack's folder name
    int difficulty = 0;
    int playerNumber = 1;
    int pairMode = 0;
    int displayCardMode = 0;
    float displayTimeAtBegin = 0.0f;
    bool noErrorMode = false;
    int wordLangage = 0;

    // The board and the play so far
    int cardCount = 0;  // pairs dealt
    std::vector<Slot> slots;
    std::vector<Player> players;
    int playerTurn = 0;
    int boardTurn = 0;
    int chainValue = 0;
    float gameTimer = 0.0f;      // seconds
    float lastTurnTimer = 0.0f;  // seconds

    // The computer: its temper for this match and the places it remembers, oldest first
    int computerMemory = 1;  // ComputerMemory; records kept before it was offered hold none and read as fair
    float stupidityLevel = 0.0f;
    float thinkingMin = 0.0f, thinkingMax = 0.0f;
    float memorizeMin = 0.0f, memorizeMax = 0.0f;
    std::vector<int> knownSlots;

    std::uint64_t randomState = 0;  // the generator as it stood, so the match draws on as it would have
};

// What this content lets a kept match hold.
struct MatchContent {
    const CardCollection* pack = nullptr;        // the record's pack, found by its name; null when there is none
    std::span<const LevelData* const> levels;    // the story's levels, by index
};

std::string ToText(const SavedMatch& match);
// Nothing, with the reason in `why`, for text that is not a record of this version: a field of
// the wrong kind, or a number no field of its kind can hold.
std::optional<SavedMatch> SavedMatchFromText(std::string_view text, std::string& why);
// Why the record cannot be put back with this content; empty when it can. Every field is held to
// what a match of this content can reach, so nothing a hand-edited record holds can outlast it
// (a score, a turn without end, a board that can never be cleared); one pass over the record.
std::string Unfit(const SavedMatch& match, const MatchContent& content);

}  // namespace tf
