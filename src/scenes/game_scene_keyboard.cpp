#include <glm/gtc/quaternion.hpp>

#include "hud/end_game_panel_ui.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "services/keyboard_navigation.h"

namespace tf::scene_parts {

// The cards of a match in play: none on the menus, the results or a quit board.
void BuildKeyboardNavigation(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameObject& highlight = w.CreateObject("KeyboardHighlight");
    // Lying flat under the card, its face toward the camera above the board.
    highlight.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    SpriteRenderer& frame = highlight.AddComponent<SpriteRenderer>();
    frame.sprite = setup.pictures.keyboardHighlight;
    frame.color = Color{1.0f, 0x8A / 255.0f, 0x3D / 255.0f, 1.0f};
    highlight.SetActive(false);

    KeyboardNavigation& navigation = w.CreateObject("KeyboardNavigation").AddComponent<KeyboardNavigation>();
    navigation.highlight = &highlight;
    navigation.cards = [gm = scene.gameManager, results = scene.endGamePanel, dialog = scene.confirmDialog] {
        std::vector<GameObject*> cards;
        const bool inPlay = gm->GamePanel && gm->GamePanel->activeInHierarchy() && gm->gameStarted;
        if (!inPlay || (results && results->gameObject().activeSelf()) || dialog->IsOpen()) return cards;
        for (const Weak<CardObject>& card : gm->cardObjectsInBoard) {
            if (card && !card->destroyed) cards.push_back(&card->gameObject());
        }
        return cards;
    };
}

}  // namespace tf::scene_parts
