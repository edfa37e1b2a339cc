#include "hud/current_game_infos_panel.h"

#include <cstddef>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/log.h"

namespace tf {
namespace {

constexpr std::size_t kVersusItem = 1;
constexpr std::size_t kStoryItem = 4;

}  // namespace

void CurrentGameInfosPanel::Awake() { HideAllItems(); }

void CurrentGameInfosPanel::HideAllItems() {
    for (const Weak<GameObject>& item : ItemRefs()) {
        if (item) item->SetActive(false);
    }
}

void CurrentGameInfosPanel::ActiveStoryGameInfos() {
    HideAllItems();
    ShowItem(kStoryItem);
}

void CurrentGameInfosPanel::ActiveVersusGameInfos() {
    HideAllItems();
    ShowItem(kVersusItem);
}

// Short and custom games have no information item of their own.
void CurrentGameInfosPanel::ActiveShortGameInfos() { HideAllItems(); }

void CurrentGameInfosPanel::ActiveCustomGameInfos() { HideAllItems(); }

void CurrentGameInfosPanel::ShowItem(std::size_t index) {
    const std::vector<Weak<GameObject>>& refs = ItemRefs();
    if (index < refs.size() && refs[index]) return refs[index]->SetActive(true);
    Log::Error(fmt::format("'{}' has no information item at index {}: give its items list at least {} objects",
                           gameObject().name, index, index + 1));
}

// The authored list is taken as weak handles the first time it is seen, so an item removed
// later reads as missing instead of dangling.
const std::vector<Weak<GameObject>>& CurrentGameInfosPanel::ItemRefs() {
    if (seenItems_ != items) {
        seenItems_ = items;
        itemRefs_.assign(items.begin(), items.end());
    }
    return itemRefs_;
}

}  // namespace tf
