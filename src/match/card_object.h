#pragma once

#include <string>

#include "data/card_data.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

class Animator;
class AudioSource;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
struct AudioClip;

// One card on the 3D board. It shows its picture or its word, turns face up and down with a
// sound, glows while selected, reports taps to the match controller and plays its leaving
// animation; the match controller decides everything else.
class CardObject : public Component {
public:
    static constexpr const char* kFlipReveal = "CardBoxFlipReveal";
    static constexpr const char* kFlipHide = "CardBoxFlipHide";
    static constexpr const char* kDestroy = "CardBoxDestroy";
    static constexpr const char* kDesappear = "CardBoxDesappear";

    std::string identification;
    std::string localeIdentification;  // the card's name in the word language, once resolved
    int localeIdentificationLocale = 0;  // the locale that name was read in
    const CardData* cardData = nullptr;  // shared content
    bool isWordCard = false;             // shows its name instead of its picture
    SpriteRenderer* spriteRenderer = nullptr;  // template
    GameObject* wordRoot = nullptr;            // template
    TextMesh* textWord = nullptr;              // template
    SpriteRenderer* bgColorWord = nullptr;     // template
    MeshRenderer* meshRenderer = nullptr;      // template
    Animator* animator = nullptr;              // template
    const CardCollection* collection = nullptr;
    bool destroyed = false;

    // Audio
    AudioSource* audioSource = nullptr;  // found on the card's object when created
    const AudioClip* revealClip = nullptr;  // template
    const AudioClip* hideClip = nullptr;    // template

    // Score
    int flipCount = 0;  // times turned back after a miss

    void Awake() override;
    void OnPointerClick() override;

    void Inflate(const CardData* cardData, const CardCollection* cardCollection, bool isWordVersion, int wordLocaleID);
    void SetRendererEmissionColor(const Color& color);
    void FlipAnimation(bool reveal);
    void DestroyCard();
    // A small side-to-side shake that says "not yet" (a tap while the cards are shown at start).
    void Shake();
    bool shaking() const { return shakeRoutine_.IsRunning(); }

    static constexpr float kShakeTime = 0.3f;   // seconds
    static constexpr float kShakeWidth = 0.002f;  // metres to each side at first

private:
    Routine ShakeRoutine();
    RoutineHandle shakeRoutine_;

    Routine RoutineLocale(const CardData* cardData, int wordLocaleID);
};

}  // namespace tf
