#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/material.h"

namespace tf {

// The shapes the backend knows how to draw, centred on the object's origin.
enum class MeshKind {
    Box,         // a card body or any block
    RoundedBox,  // a box whose edges around y are rounded by `cornerRadius`
    Quad,        // a flat rectangle in the x-y plane, its front toward -z
};

// Draws a built-in shape with a material. Copies of one template share the authored material
// until one of them asks for its own through material().
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    glm::vec3 size{1.0f};      // local units, before the object's scale
    float cornerRadius = 0.0f;  // local units, RoundedBox only

    // An authored material, shared by every renderer that names it; content outlives the world.
    // Setting it drops this renderer's own copy, if it had one.
    void SetSharedMaterial(const Material* material);

    // This renderer's own copy, made from the shared material on first use (a default material
    // when none is shared); changing it never changes another renderer.
    Material& material();
    bool hasOwnMaterial() const { return ownMaterial_.has_value(); }
    // What is drawn: the own copy once made, else the shared material (null when neither).
    const Material* renderedMaterial() const;

private:
    const Material* sharedMaterial_ = nullptr;
    std::optional<Material> ownMaterial_;
};

}  // namespace tf
