/*
 * Links two rows of toggles to two integers in the preference store. Awake gives each toggle a
 * listener that passes its position to ChooseSize or ChooseMemory, which check it and write
 * through Keep. OnEnable goes the other way, reading the store and setting the toggles without
 * notifying, so showing the screen never counts as a choice.
 */
#include "menus/computer_opponent_item_ui.h"

#include <algorithm>

#include "data/preference_keys.h"
#include "data/versus_options.h"
#include "platform/preference_store.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {
namespace {

// An index past the end matches no toggle, so the whole row goes off.
void ShowChoice(const std::vector<Weak<Toggle>>& toggles, std::size_t index) {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (Toggle* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(i == index);
    }
}

// Written only when it changes, so choosing what is kept costs no write.
void Keep(PreferenceStore& prefs, std::string_view key, int value, int shown) {
    // A missing key is written even when the value equals the fallback already shown, so the
    // choice becomes explicit.
    if (value != shown || !prefs.HasKey(key)) prefs.SetInt(key, value);
}

}  // namespace

void ComputerOpponentItemUI::Awake() {
    const auto bind = [this](const std::vector<Weak<Toggle>>& toggles, void (ComputerOpponentItemUI::*choose)(std::size_t)) {
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            Toggle* toggle = toggles[i].Get();
            // An empty slot is skipped but still uses up its index, so later toggles keep their
            // meaning.
            if (!toggle) continue;
            toggle->onValueChanged.AddListener([self = Weak<ComputerOpponentItemUI>(this), choose, i](bool on) {
                // Only switching on chooses; the toggle going off must not write its own position.
                if (self && on) (self.Get()->*choose)(i);
            });
        }
    };
    bind(sizeToggles, &ComputerOpponentItemUI::ChooseSize);
    bind(memoryToggles, &ComputerOpponentItemUI::ChooseMemory);
}

void ComputerOpponentItemUI::OnEnable() { ShowStored(); }

void ComputerOpponentItemUI::ChooseSize(std::size_t index) {
    if (index >= kComputerBoardSizes.size()) return;
    PreferenceStore& prefs = world().prefs();
    // Stores the board size itself, not its position, so ShowStored has to search for it.
    Keep(prefs, prefs::kComputerDifficulty, kComputerBoardSizes[index], StoredComputerDifficulty(prefs));
}

void ComputerOpponentItemUI::ChooseMemory(std::size_t index) {
    if (!IsComputerMemory(static_cast<int>(index))) return;
    PreferenceStore& prefs = world().prefs();
    Keep(prefs, prefs::kComputerMemory, static_cast<int>(index), static_cast<int>(StoredComputerMemory(prefs)));
}

void ComputerOpponentItemUI::ShowStored() {
    const PreferenceStore& prefs = world().prefs();
    const auto size = std::find(kComputerBoardSizes.begin(), kComputerBoardSizes.end(), StoredComputerDifficulty(prefs));
    ShowChoice(sizeToggles, static_cast<std::size_t>(size - kComputerBoardSizes.begin()));
    ShowChoice(memoryToggles, static_cast<std::size_t>(StoredComputerMemory(prefs)));
}

}  // namespace tf
