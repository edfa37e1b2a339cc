#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "data/versus_options.h"
#include "platform/animation_curve.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tf {

class CardObject;
class GameManager;
class GameObject;
class GlobalDatas;

// The computer opponent of a versus match: player index 1. It remembers the cards it saw
// turned, plays a known pair or two random cards, and pauses like a person between picks.
class AIBrain : public Component {
public:
    GameManager* gameManager = nullptr;
    GlobalDatas* globalDatas = nullptr;
    RoutineHandle currentRoutine;
    float stupidityLevel = 0.5f;       // editor, 0..1; redrawn for every match
    AnimationCurve stupidityCurve;     // editor; its value c lengthens pauses and widens mistakes
    glm::vec2 thinkingRange{0.0f, 0.5f};  // seconds, min and max of the pause before a pick
    glm::vec2 memorizeRange{0.3f, 0.8f};  // seconds, between two cards learnt in the reveal
    GameObject* versusVoile = nullptr;    // editor; the veil over the board while it plays
    std::vector<Weak<CardObject>> knownedCards;
    Weak<CardObject> pickToFirst;
    Weak<CardObject> pickToSecond;
    RoutineHandle memorizeRoutine;
    ComputerMemory memory = kDefaultComputerMemory;  // the step of this match; InitializeAI draws within it

    void Start() override;

    int StupidityLevel() const;
    void SetStupidityLevel(int value) { stupidityLevel = static_cast<float>(value); }

    void InitializeAI();
    void StartMemorizeBoard();
    void StopMemorizeBoard();
    // Ends the move under way: no pick of a stopped turn reaches the match afterwards.
    void EndTurn();
    void GiveCardInformation(CardObject* cardObject);
    void PopCardInformation(CardObject* cardObject);
    void PlayTurn();

private:
    float C() const { return stupidityCurve.Evaluate(stupidityLevel); }
    Routine PlayTurnRoutine();
    Routine MemorizeBoardRoutine();
};

}  // namespace tf
