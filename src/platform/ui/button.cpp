/*
 * Notifies the click listeners only while the button is interactable.
 */
#include "platform/ui/button.h"

namespace tf {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace tf
