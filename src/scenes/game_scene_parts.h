#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation_clip.h"
#include "platform/prefab.h"
#include "scenes/game_scene.h"

namespace tf {

class CardNameEffectUI;
class ComboUIEffect;
class ParticleEffect;
class PlayerStatBlocItemUI;
class RectTransform;
class StoryButtonItemUI;
class Text;
struct StringTable;

// Pieces the game scene's builder shares between its files.
namespace scene_parts {

std::shared_ptr<const AnimationClip> Clip(float length, AnimatedProperty property, float from, float to);
// A rect anchored at the parent's lower left, `size` pixels wide and high.
RectTransform& AddRect(World& w, const std::string& name, GameObject* parent, glm::vec2 lowerLeft, glm::vec2 size);
// A label that lets taps through to what lies under it.
Text& AddLabel(GameObject& object);

Prefab<CardObject> CardTemplate(const GameSceneSounds& sounds);
Prefab<ParticleEffect> EffectTemplate(std::string name);
Prefab<ComboUIEffect> ComboTemplate();
Prefab<CardNameEffectUI> CardNameTemplate();
Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate();
Prefab<StoryButtonItemUI> StoryButtonTemplate();

// The texts of the match screen and the results, for content that brings none of its own.
StringTable DefaultHudStrings();

void BuildPanels(World& w, GameScene& scene);
void BuildResultsPanel(World& w, GameScene& scene);

}  // namespace scene_parts
}  // namespace tf
