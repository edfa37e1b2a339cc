/*
 * Derives world position, rotation and matrices by walking up the parents on every call; nothing
 * is cached, so a change to an ancestor shows at once. The world setters go the other way and
 * store the local value that gives the requested world one under the parent's current pose.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

namespace tf {

Transform* Transform::parent() const {
    GameObject* parentObject = owner_->parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, so the object's own scale and
    // rotation never move its localPosition.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* up = parent();
    return up ? up->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* up = parent();
    localPosition = up ? up->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    const Transform* up = parent();
    // Scale plays no part here, so under a mirrored or unevenly scaled parent this can differ from
    // the axes in localToWorldMatrix().
    return up ? up->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* up = parent();
    localRotation = up ? glm::inverse(up->rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

}  // namespace tf
