/*
 * Finds a game object by its path and describes its current state on screen as a JSON string.
 * InspectObject strips an entry suffix from the path, FindObject walks to the object with the help
 * of NameAndIndex, and the object's components then decide which optional keys appear. The path is
 * handled as views into the caller's text, copied only where a number is parsed.
 */
#include "app/web/page_inspector.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "automation/script_runner.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/world.h"

namespace tf {
namespace {

// "Name[n]" gives the name and n; a plain name gives itself and 0.
std::pair<std::string_view, int> NameAndIndex(std::string_view last) {
    const std::size_t open = last.rfind('[');
    if (open == std::string_view::npos || !last.ends_with(']')) return {last, 0};
    // For "Card[2]" the bracket is at 4 and the length is 7, so one character, "2", is taken. Text
    // that is not a number gives 0.
    const std::string digits(last.substr(open + 1, last.size() - open - 2));
    return {last.substr(0, open), std::atoi(digits.c_str())};
}

GameObject* FindObject(World& world, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto [name, index] = NameAndIndex(last);
    // Equal lengths mean no index was cut off, so the world looks up the whole path. An indexed
    // name needs a parent in the path, or nothing is found.
    if (name.size() == last.size()) return world.Find(path);
    GameObject* parent = slash == std::string_view::npos ? nullptr : world.Find(path.substr(0, slash));
    if (!parent) return nullptr;
    int seen = 0;
    for (const auto& child : parent->children()) {
        // The count rises only on a matching name: among Card, Label, Card, the index 1 picks the
        // third child.
        if (child->name == name && seen++ == index) return child.get();
    }
    return nullptr;
}

}  // namespace

std::string InspectObject(World& world, std::string_view path) {
    std::optional<int> entry;
    if (const std::size_t hash = path.rfind('#'); hash != std::string_view::npos) {
        entry = std::atoi(std::string(path.substr(hash + 1)).c_str());
        path = path.substr(0, hash);
    }
    GameObject* object = FindObject(world, path);
    if (!object) return "null";
    Rect rect = ScreenRectOf(*object);
    const Dropdown* dropdown = object->GetComponent<Dropdown>();
    // A closed dropdown, or an object without one, ignores the entry and keeps its own rectangle.
    if (entry && dropdown && dropdown->IsExpanded()) rect = dropdown->ItemScreenRect(*entry);
    const float screenHeight = static_cast<float>(world.service<Screen>().height);
    nlohmann::json out = {
        {"shown", object->activeInHierarchy()},
        {"x", rect.x}, {"y", screenHeight - rect.yMax()}, {"w", rect.width}, {"h", rect.height},
    };
    if (const std::optional<std::string> text = LabelTextOf(*object)) out["text"] = *text;
    if (const Slider* slider = object->GetComponent<Slider>()) out["value"] = slider->value();
    if (const Button* button = object->GetComponent<Button>()) out["interactable"] = button->interactable;
    if (dropdown) out["expanded"] = dropdown->IsExpanded();
    return out.dump();
}

}  // namespace tf
