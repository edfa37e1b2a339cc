#pragma once

#include "platform/component.h"

namespace tf {

class Text;

// The tilted multiplier popup of a combo ("x2", "x3" ...) with a slowly turning highlight.
class ComboUIEffect : public Component {
public:
    Text* textMeshProText = nullptr;  // editor
    float lightSpeed = 0.5f;          // radians per second

    void Start() override;
    void Update() override;
    double SecondsUntilDue() const override { return 0.0; }  // its light sweeps every frame

    void Inflate(int comboValue);
    void DestroyItem();

private:
    float lightValue = 0.0f;  // radians
};

}  // namespace tf
