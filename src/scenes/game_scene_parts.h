#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation_clip.h"
#include "platform/prefab.h"
#include "scenes/game_scene.h"

namespace tf {

class CardNameEffectUI;
class ComboUIEffect;
class MeshRenderer;
class SpriteRenderer;
class ParticleEffect;
class PlayerStatBlocItemUI;
class RectTransform;
class Button;
class Image;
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
// The card's violet body with its white face on `object`, and the picture lying on that face;
// the pack previews show the same card.
MeshRenderer& AddCardBody(GameObject& object);
SpriteRenderer& AddCardPicture(World& w, GameObject& model);
Prefab<ParticleEffect> EffectTemplate(std::string name);
Prefab<ComboUIEffect> ComboTemplate();
Prefab<CardNameEffectUI> CardNameTemplate();
Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate(const GameSceneSounds& sounds, const GameScenePictures& pictures);
// A results block's size as built, before its scale: alone, or one of two players'.
glm::vec2 ResultsBlockSize(bool twoPlayers);
Prefab<StoryButtonItemUI> StoryButtonTemplate(const GameScenePictures& pictures, const GameSceneSounds& sounds);

// The texts of the match screen and the results, for content that brings none of its own.
StringTable DefaultHudStrings();

void BuildPanels(World& w, const GameSceneSetup& setup, GameScene& scene);
void BuildResultsPanel(World& w, const GameSceneSetup& setup, GameScene& scene);

// The question dialog over every screen (Canvas/ConfirmDialog).
void BuildConfirmDialog(World& w, GameScene& scene);
// After a match lost to its tries, the question "Try again?" over the screen it returned to.
void BindOutOfTries(GameScene& scene);
// The O and P chord asks "Reset the story?" and resets only on its yes.
void BindResetChord(GameScene& scene);
// Asks "Reset the story?" and wipes the story only on its reset answer, then runs `done`; a
// question already open is left to be answered. With `about`, the question stands while it shows.
void AskToResetStory(GameScene& scene, std::function<void()> done = nullptr, GameObject* about = nullptr);

// The menus under MenuPanel and their navigation.
void BuildMenus(World& w, const GameSceneSetup& setup, GameScene& scene);
void BuildMainMenu(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel);
void BuildModeOptions(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel);
// The versus screen: a match with a friend, their names, and one against the computer with its choices.
void BuildVersusMenu(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel);
void BuildOptionRows(World& w, GameObject& rows);
void BuildStoryScreen(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel);
void BuildCodexScreens(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel);
void BuildOptionsScreen(World& w, GameScene& scene, GameObject& menuPanel);
// The grown-ups' options, reached from the options screen: the time to look at a miss and the resets.
void BuildParentsScreen(World& w, GameScene& scene, GameObject& menuPanel);
// The rows of the options screens: as wide as their panel's column, `height` high, with their
// label across the top.
inline constexpr float kOptionsRowWidth = 444.0f;
GameObject& OptionsRow(World& w, GameObject& panel, const char* name, float height);
void OptionsRowLabel(World& w, GameObject& row, const char* entry, float height = 32.0f);
// The mixer routing, the music and ambience loops, and the sound settings.
void BuildSound(World& w, const GameSceneSetup& setup, GameScene& scene);

// The mascot in one of its moods (an index of the mascot pictures), without taking taps.
Image& MascotPicture(World& w, const GameSceneSetup& setup, GameObject& screen, glm::vec2 offset, std::size_t mood);
// A menu screen: the portrait column, or the whole canvas while it is wider than tall; hidden until
// a button opens it.
GameObject& MenuScreen(World& w, const std::string& name, GameObject& menuPanel);
// The heading of a screen, under its back button's row.
Text& ScreenTitle(World& w, GameObject& screen, LocalizedString title, float top = 24.0f);
// In landscape the heading moves up into its back button's row, which frees a line of the screen.
void TitleInBackRowWhenWide(Text& title);
// The screen's back button in its upper-left corner, tagged for Escape.
Button& BackButton(World& w, GameObject& screen);
// A tap plays the click, hides `from` and shows `to`.
void BindScreenChange(Button& button, GameScene& scene, GameObject* from, GameObject* to);
// The highlight the arrows move over the cards, and Escape's back buttons.
void BuildKeyboardNavigation(World& w, const GameSceneSetup& setup, GameScene& scene);

}  // namespace scene_parts
}  // namespace tf
