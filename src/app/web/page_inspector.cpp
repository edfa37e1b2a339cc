/*
 * Answers a browser test's questions about the running game as JSON text, built afresh from the
 * live world on each call. InspectObject walks the object tree from the world's roots, FindIn
 * taking one path segment per level and NameAndIndex splitting off its index. InspectBoard starts
 * from the match's manager and the main camera instead. Both turn y over, since the engine
 * measures up from the bottom edge and the answer counts down from the top.
 */
#include "app/web/page_inspector.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "automation/script_runner.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {
namespace {

// "Name[n]" gives the name and n; a plain name gives itself and no index.
std::pair<std::string_view, std::optional<int>> NameAndIndex(std::string_view segment) {
    const std::size_t open = segment.rfind('[');
    if (open == std::string_view::npos || !segment.ends_with(']')) return {segment, std::nullopt};
    // For "Card[2]" the bracket is at 4, so one character from 5 on is copied. The copy gives atoi
    // its terminator; "Card[]" reads as index 0.
    const std::string digits(segment.substr(open + 1, segment.size() - open - 2));
    return {segment.substr(0, open), std::atoi(digits.c_str())};
}

// As GameObject::FindPath, except that a segment `Name[n]` takes only the n-th child of that name.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
    const std::size_t slash = path.find('/');
    const auto [name, index] = NameAndIndex(path.substr(0, slash));
    int seen = 0;
    for (const auto& object : level) {
        if (object->name != name) continue;
        // Counts only siblings of this name, from 0: `Name[1]` passes over the first and takes the
        // second.
        if (index && seen++ != *index) continue;
        if (slash == std::string_view::npos) return object.get();
        // Without an index, a dead end below one child moves on to its next namesake; an indexed
        // segment has a single candidate and gives up.
        if (GameObject* found = FindIn(object->children(), path.substr(slash + 1))) return found;
        if (index) return nullptr;
    }
    return nullptr;
}

}  // namespace

std::string InspectObject(World& world, std::string_view path) {
    std::optional<int> entry;
    // The entry must come off before the lookup, or it would count as part of the last name.
    if (const std::size_t hash = path.rfind('#'); hash != std::string_view::npos) {
        entry = std::atoi(std::string(path.substr(hash + 1)).c_str());
        path = path.substr(0, hash);
    }
    GameObject* object = FindIn(world.roots(), path);
    if (!object) return "null";
    Rect rect = ScreenRectOf(*object);
    const Dropdown* dropdown = object->GetComponent<Dropdown>();
    // With the list closed, or no dropdown here, the entry is ignored and the object's own
    // rectangle stands.
    if (entry && dropdown && dropdown->IsExpanded()) rect = dropdown->ItemScreenRect(*entry);
    const float screenHeight = static_cast<float>(world.service<Screen>().height);
    nlohmann::json out = {
        {"shown", object->activeInHierarchy()},
        {"x", rect.x}, {"y", screenHeight - rect.yMax()}, {"w", rect.width}, {"h", rect.height},
    };
    // The keys from here on appear only when the object has the matching part, so a reader must
    // allow for their absence.
    if (const std::optional<std::string> text = LabelTextOf(*object)) out["text"] = *text;
    if (const Slider* slider = object->GetComponent<Slider>()) out["value"] = slider->value();
    if (const Button* button = object->GetComponent<Button>()) out["interactable"] = button->interactable;
    if (dropdown) out["expanded"] = dropdown->IsExpanded();
    if (const Toggle* toggle = object->GetComponent<Toggle>()) out["on"] = toggle->isOn();
    return out.dump();
}

std::string InspectBoard(World& world) {
    const GameManager* gm = world.FindObjectOfType<GameManager>();
    Camera* camera = Camera::main(world);
    if (!gm || !camera) return "null";
    const bool playersTurn = !gm->isVersusIA || gm->playerTurn == 0;
    nlohmann::json cards = nlohmann::json::array();
    const float screenHeight = static_cast<float>(world.service<Screen>().height);
    for (const Weak<CardObject>& entry : gm->cardObjectsInBoard) {
        // Cards gone from the match are skipped, so positions in the answer can differ from those
        // in the board's list.
        const CardObject* card = entry.Get();
        if (!card || card->destroyed) continue;
        const glm::vec3 point = camera->WorldToScreenPoint(card->transform().position());
        cards.push_back({{"face", card->identification}, {"x", point.x}, {"y", screenHeight - point.y},
                         {"selected", gm->firstSelected.Get() == card}});
    }
    const nlohmann::json out = {
        {"takesTap", gm->gameStarted && gm->e_GAME_STATE == WaitForPlaying && playersTurn},
        {"cards", std::move(cards)},
    };
    return out.dump();
}

}  // namespace tf
