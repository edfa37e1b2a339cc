#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

class Image;
struct Sprite;

// The mascot pictures, by their index in `sprites`.
enum class E_MASCOTTE_ANIMATION : std::int32_t { Idle = 0, LuckMove = 1, Combo = 2, Fail = 3 };

// The mascot picture: shows another picture for a while, then returns to its idle one.
class MascotteBehaviour : public Component {
public:
    Image* image = nullptr;              // editor
    std::vector<const Sprite*> sprites;  // editor, by E_MASCOTTE_ANIMATION; 0 is the idle picture
    RoutineHandle setAnimationRoutine;

    void OnEnable() override;

    void ChangeAnimation(E_MASCOTTE_ANIMATION animation, float duration);

private:
    Routine SetAnimationRoutine(E_MASCOTTE_ANIMATION animationID, float duration);
    void ShowSprite(E_MASCOTTE_ANIMATION animationID);
};

}  // namespace tf
