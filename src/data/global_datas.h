#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/card_data.h"
#include "data/enums.h"
#include "platform/component.h"

namespace tf {

// The one settings object of the run: the playable packs and the options of the next match.
// It lives on an object tagged "GlobalData" that survives scene loads; a second copy removes
// itself.
class GlobalDatas : public Component {
public:
    static constexpr const char* kTag = "GlobalData";

    // Main Datas
    std::vector<const CardCollection*> playableCardCollection;
    int alreadyLaunched = 0;

    // Customisable Datas
    int playerNumber = 1;  // 1 or 2
    const CardCollection* cardCollection = nullptr;
    DifficultyName difficulty = Normal_Default;
    DisplayCard displayCardMode = Hide_Default;
    float displayTimeAtBegin = 1.0f;  // seconds; 0 shows nothing
    PairMode pairMode = ImageToImage_Default;
    bool showCardName = true;
    Langage wordLangage = English;
    bool noErrorMode = false;
    float missLookTime = 0.5f;  // seconds both cards of a miss stay face up
    // The names two players at one device typed, as kept between runs; empty for "Player 1", "Player 2".
    std::array<std::string, 2> playerNames;

    void Awake() override;

    // Keeps the name player `index` typed, cleaned; an empty one gives the default back.
    void SetPlayerName(int index, std::string_view typed);

    int GetCurrentCardCollection() const;
    std::string GetCurrentCardCollectionName() const;
    void SetCurrentCardCollection(int ID);
    int GetCardCountOfCurrentCollectionDifficulty() const;

    void SetPlayerNumber(int value) { playerNumber = value; }
    void SetDisplayCard(int value) { displayCardMode = static_cast<DisplayCard>(value); }
    void SetPairMode(int value) { pairMode = static_cast<PairMode>(value); }
    void SetWordLangage(int value) { wordLangage = static_cast<Langage>(value); }
    void SetDisplayTime(int value);

    bool GetAppAlreadyLaunched();
    void ConfirmAppAlreadyLaunched();

    // A story level's difficulty, display mode, display time and pair mode, as one block.
    void CopyLevelOptions(const LevelData& level);
};

}  // namespace tf
