/*
 * Draws from the shared material until material() makes a private copy.
 */
#include "platform/mesh_renderer.h"

namespace tf {

void MeshRenderer::SetSharedMaterial(const Material* material) {
    sharedMaterial_ = material;
    ownMaterial_.reset();
}

Material& MeshRenderer::material() {
    // The copy is a snapshot: later edits to the shared material no longer reach this renderer.
    if (!ownMaterial_) ownMaterial_ = sharedMaterial_ ? *sharedMaterial_ : Material();
    return *ownMaterial_;
}

const Material* MeshRenderer::renderedMaterial() const {
    return ownMaterial_ ? &*ownMaterial_ : sharedMaterial_;
}

}  // namespace tf
