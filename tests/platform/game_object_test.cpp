#include "platform/game_object.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

struct Base : Component {};
struct Derived final : Base {};
struct Other final : Component {};
struct Absent final : Component {};

// The first component of a kind, whether asked for by its own final type or by a base.
TEST(GameObjectGetComponent, FindsTheFirstOfAKindByItsTypeOrABase) {
    World world;
    GameObject& object = world.CreateObject("Object");
    Other& other = object.AddComponent<Other>();
    Derived& first = object.AddComponent<Derived>();
    object.AddComponent<Derived>();
    EXPECT_EQ(object.GetComponent<Other>(), &other);
    EXPECT_EQ(object.GetComponent<Derived>(), &first);
    EXPECT_EQ(object.GetComponent<Base>(), &first);
    EXPECT_EQ(object.GetComponent<Component>(), &other);
    EXPECT_EQ(object.GetComponent<Absent>(), nullptr);
    EXPECT_EQ(world.CreateObject("Empty").GetComponent<Derived>(), nullptr);
}

}  // namespace
}  // namespace tf
