#include "platform/game_object.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace tf {
namespace {

struct Base : Component {};
struct Derived final : Base {};
struct Other final : Component {};
struct Absent final : Component {};
template <int N>
struct Numbered final : Base {};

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

// More concrete types than the table of answers holds, each asked for again: answers kept, and
// those for types past the table's end, agree with what the object holds.
TEST(GameObjectGetComponent, AnswersHoldWhenAskedAgainForManyTypes) {
    World world;
    std::vector<std::pair<GameObject*, Base*>> objects;
    [&]<int... N>(std::integer_sequence<int, N...>) {
        const auto add = [&]<class Kind>(std::type_identity<Kind>) {
            GameObject& object = world.CreateObject("Numbered");
            object.AddComponent<Other>();
            objects.emplace_back(&object, &object.AddComponent<Kind>());
        };
        (add(std::type_identity<Numbered<N>>{}), ...);
    }(std::make_integer_sequence<int, 80>{});
    for (int round = 0; round < 2; ++round) {
        for (const auto& [object, numbered] : objects) {
            EXPECT_EQ(object->GetComponent<Base>(), numbered) << "round " << round;
            EXPECT_EQ(object->GetComponent<Absent>(), nullptr) << "round " << round;
            EXPECT_NE(object->GetComponent<Other>(), nullptr) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace tf
