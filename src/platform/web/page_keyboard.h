#pragma once

namespace tf {
class World;
}

namespace tf::web {

// Text fields type through a real input element of the page laid over them, so a phone brings
// up its own keyboard (and its input methods); what it holds is mirrored into the game.
void UsePageKeyboard(World& world);

}  // namespace tf::web
