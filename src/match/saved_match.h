#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    float stupidityLevel = 0.0f;
    float thinkingMin = 0.0f, thinkingMax = 0.0f;
    float memorizeMin = 0.0f, memorizeMax = 0.0f;
    std::vector<int> knownSlots;

    std::uint64_t randomState = 0;  // the generator as it stood, so the match draws on as it would have
};

std::string ToText(const SavedMatch& match);
// Nothing, with the reason in `why`, for text that is not a record of this version.
std::optional<SavedMatch> SavedMatchFromText(std::string_view text, std::string& why);

}  // namespace tf
