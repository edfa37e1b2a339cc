#include "match/card_object.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/world.h"

namespace tf {
namespace {

// 1e-5 squared in single precision: closer than this to opaque black counts as black.
constexpr float kBlackDistanceSquared = 9.9999994e-11f;

// Alpha is measured from 1, so transparent black (0, 0, 0, 0) gives a sum of 1 and does not count
// as black.
bool IsOpaqueBlack(const Color& color) {
    const float dr = color.r, dg = color.g, db = color.b, da = color.a - 1.0f;
    return dr * dr + dg * dg + db * db + da * da < kBlackDistanceSquared;
}

constexpr float kDestroyDelay = 1.0f;  // seconds from the destroy animation to the removal

}  // namespace

void CardObject::Awake() { audioSource = gameObject().GetComponent<AudioSource>(); }

// A paired card keeps existing for a moment while it vanishes; it no longer takes taps.
void CardObject::OnPointerClick() {
    if (destroyed) return;
    if (GameManager* gameManager = world().FindObjectOfType<GameManager>()) gameManager->SelectCard(this, false);
}

void CardObject::Inflate(const CardData* cardData, const CardCollection* cardCollection, bool isWordVersion,
                         int wordLocaleID) {
    if (wordRoot) wordRoot->SetActive(false);
    identification = cardData->identification;
    this->cardData = cardData;
    isWordCard = isWordVersion;
    if (spriteRenderer) spriteRenderer->sprite = cardData->sprite;
    collection = cardCollection;
    if (isWordVersion) {
        if (spriteRenderer) spriteRenderer->SetEnabled(false);
        if (wordRoot) wordRoot->SetActive(true);
        if (bgColorWord) bgColorWord->color = cardData->wordColorBg;
        if (textWord) textWord->color = WordTextColor(*cardData);
    }
    // The text and localeIdentification may still be unset when Inflate returns.
    StartRoutine(RoutineLocale(cardData, wordLocaleID));
}

// The name is read in the word language directly: the card record is shared content, so no
// override is written onto it.
Routine CardObject::RoutineLocale(const CardData* cardData, int wordLocaleID) {
    const Localization& localization = world().localization();
    if (!localization.InitializationOperation().IsDone()) co_await localization.InitializationOperation();
    const int localeCount = static_cast<int>(localization.AvailableLocales().size());
    std::optional<int> locale;
    // An index outside the list leaves the locale empty: with 2 locales, index 2 fails the test,
    // and the selected locale's index is recorded below instead.
    if (wordLocaleID >= 0 && wordLocaleID < localeCount) locale = wordLocaleID;
    const std::string name = localization.GetLocalizedString(cardData->localIdentification, locale);
    if (textWord) textWord->text = name;
    localeIdentification = name;
    localeIdentificationLocale = locale.value_or(localization.SelectedLocaleIndex());
}

void CardObject::SetRendererEmissionColor(const Color& color) {
    if (!meshRenderer) return;
    Material& material = meshRenderer->material();
    // Black switches the glow off through the keyword and leaves the material's stored emission
    // colour as it was.
    if (IsOpaqueBlack(color)) {
        material.DisableKeyword(Material::kEmissionKeyword);
        return;
    }
    material.EnableKeyword(Material::kEmissionKeyword);
    material.SetColor(Material::kEmissionColor, color);
}

void CardObject::FlipAnimation(bool reveal) {
    // Drawn even when the card has no audio source, so the world's random sequence, whose state is
    // saved with a match, advances the same either way.
    const float pitch = world().random().Range(0.9f, 1.1f);
    if (audioSource) {
        audioSource->clip = reveal ? revealClip : hideClip;
        audioSource->pitch = pitch;
        audioSource->Play();
    }
    if (animator) animator->Play(reveal ? kFlipReveal : kFlipHide);
}

void CardObject::DestroyCard() {
    const float pitch = world().random().Range(0.9f, 1.1f);
    // The sound goes through the match controller, not the card's own audio source, which leaves
    // with the object.
    if (GameManager* gameManager = world().FindObjectOfType<GameManager>()) {
        gameManager->PlaySE(collection ? collection->destroyClip : nullptr, pitch);
    }
    if (animator) animator->Play(kDestroy);
    // The object outlives this call by kDestroyDelay, so the flag is what tells other code, such
    // as the match snapshot, that the card is already gone.
    destroyed = true;
    world().Destroy(&gameObject(), kDestroyDelay);
}

// Sideways only: the flips animate the model's turn, lift and size, never its x.
void CardObject::Shake() {
    if (destroyed || shaking()) return;
    shakeRoutine_ = StartRoutine(ShakeRoutine());
}

Routine CardObject::ShakeRoutine() {
    GameObject* model = gameObject().Find("Model");
    if (!model) co_return;
    for (float t = 0.0f; t < kShakeTime; t += world().deltaTime()) {
        const float fading = 1.0f - t / kShakeTime;
        const float swing = std::sin(t / kShakeTime * 3.0f * glm::two_pi<float>());  // three there and back
        model->transform().localPosition.x = kShakeWidth * fading * swing;
        co_await NextFrame{};
    }
    model->transform().localPosition.x = 0.0f;
}

}  // namespace tf
