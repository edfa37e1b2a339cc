#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Toggle;

// The versus screen's choices for a match against the computer: the board size and how well the
// computer remembers, one toggle per choice. Both are kept in the preference store, which the
// match reads when the computer joins.
class ComputerOpponentItemUI : public Component {
public:
    std::vector<Weak<Toggle>> sizeToggles;    // editor, one per board size in kComputerBoardSizes order
    std::vector<Weak<Toggle>> memoryToggles;  // editor, gentle, fair, sharp

    void Awake() override;
    void OnEnable() override;

    void ChooseSize(std::size_t index);
    void ChooseMemory(std::size_t index);

private:
    void ShowStored();
};

}  // namespace tf
