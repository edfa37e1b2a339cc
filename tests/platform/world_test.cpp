/*
 * Checks the world's frame loop and object tree: when component hooks run, how objects are made,
 * hidden, moved, looked up and removed, and how scenes, input, the clock and services behave. Most
 * tests attach Recorder components that write "label.Hook" into a shared journal, advance time
 * with world.Step and compare the journal with an exact sequence. Within a step, pending Start
 * calls come first, then Update, waiting routines, LateUpdate, end-of-frame routines and finally
 * removals. Awake and OnEnable don't wait for a step: they run as soon as an object is live and
 * shown.
 */
#include "platform/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/quiet_log.h"
#include "support/recorder.h"

namespace tf {
namespace {

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kDt = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
protected:
    // On a shown object the new component writes its Awake and OnEnable immediately. Tests that
    // only care about later hooks call Take once to drop those entries.
    Recorder& AddRecorder(GameObject& object, std::string label) {
        return object.AddComponent<Recorder>(journal, std::move(label));
    }
    // Hands over the entries so far and leaves the journal empty, so each check sees only what
    // happened since the last one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
};

TEST_F(WorldTest, HooksRunInFrameOrderAndStartOnlyOnce) {
    GameObject& object = world.CreateObject("A");
    Recorder& a = AddRecorder(object, "a");
    a.onUpdate = [&](Recorder& self) {
        // The journal is passed as a parameter because a coroutine keeps its parameters in its own
        // frame. A capture would live in the temporary lambda, which is gone by the time the
        // routine resumes in the next frame.
        self.StartRoutine([](std::vector<std::string>& j) -> Routine {
            co_await NextFrame();
            j.push_back("routine.frame");
            co_await EndOfFrame();
            j.push_back("routine.endOfFrame");
        }(journal));
        // Limits the test to one routine. The recorder goes on logging a.Update by itself, as the
        // second frame shows.
        self.onUpdate = nullptr;
    };
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    world.Step(kDt);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    world.Step(kDt);
    // The routine began during the first frame's Update, so NextFrame resumes it in the second
    // frame, between Update and LateUpdate, and EndOfFrame after LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("a.Update", "routine.frame", "a.LateUpdate", "routine.endOfFrame"));
}

TEST_F(WorldTest, ObjectsFromTemplatesWakeBeforeTheCallerContinues) {
    // The factory fills in the root it is given. Hooks are held back while it runs, so a component
    // can be configured before its Awake, which AddComponent on a shown live object doesn't allow.
    Prefab<Recorder> prefab("Card", [&](GameObject& root) -> Recorder& {
        Recorder& main = AddRecorder(root, "card");
        AddRecorder(world.CreateObject("Face", &root), "face");
        journal.push_back("factory.done");
        return main;
    });
    GameObject& board = world.CreateObject("Board");
    Recorder* card = world.Instantiate(prefab, &board);
    journal.push_back("caller.Inflate");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(&card->gameObject().transform().parent()->gameObject(), &board);
    // The root's component gets Awake and OnEnable before the child's gets its Awake, and both are
    // done before Instantiate returns.
    EXPECT_THAT(Take(), ElementsAre("factory.done", "card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable",
                                    "caller.Inflate"));
    world.Step(kDt);
    // Each phase runs through all components before the next one begins, so both Start calls come
    // before either Update.
    EXPECT_THAT(Take(), ElementsAre("card.Start", "face.Start", "card.Update", "face.Update", "card.LateUpdate",
                                    "face.LateUpdate"));
}

TEST_F(WorldTest, HiddenObjectsWakeWhenFirstShown) {
    GameObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("Child", &parent);
    AddRecorder(child, "child");
    // The child's own flag is still on; it is hidden only through its parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    world.Step(kDt);
    EXPECT_THAT(Take(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable"));
    parent.SetActive(true);
    world.Step(kDt);
    // Awake isn't repeated on the second showing. Start comes only now, because no step had run
    // while the child was shown.
    EXPECT_THAT(Take(), ElementsAre("child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(WorldTest, StartWaitsForTheNextFrameWhenShownDuringUpdates) {
    GameObject& late = world.CreateObject("Late");
    late.SetActive(false);
    AddRecorder(late, "late");
    Recorder& trigger = AddRecorder(world.CreateObject("Trigger"), "trigger");
    trigger.onUpdate = [&](Recorder& self) {
        late.SetActive(true);
        self.onUpdate = nullptr;
    };
    Take();
    world.Step(kDt);
    // The object is shown after this frame's Start phase, so it gets Awake and OnEnable at once
    // but neither Update nor LateUpdate yet.
    EXPECT_THAT(Take(), ElementsAre("trigger.Start", "trigger.Update", "late.Awake", "late.OnEnable",
                                    "trigger.LateUpdate"));
    world.Step(kDt);
    // The trigger was enabled earlier and updates first, although the other object was created
    // before it.
    EXPECT_THAT(Take(), ElementsAre("late.Start", "trigger.Update", "late.Update", "trigger.LateUpdate",
                                    "late.LateUpdate"));
}

TEST_F(WorldTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject& object = world.CreateObject("A");
    world.CreateObject("unused").SetActive(false);
    Prefab<Recorder> prefab("P", [&](GameObject& root) -> Recorder& {
        Recorder& r = AddRecorder(root, "p");
        // Switched off inside the factory, before any hook has run, so neither OnEnable nor
        // OnDisable is reported. Awake still runs because the object itself is shown.
        r.SetEnabled(false);
        return r;
    });
    Recorder* r = world.Instantiate(prefab, &object);
    EXPECT_THAT(Take(), ElementsAre("p.Awake"));
    world.Step(kDt);
    EXPECT_THAT(Take(), IsEmpty());
    r->SetEnabled(true);
    world.Step(kDt);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

TEST_F(WorldTest, RemovalHappensAtTheEndOfTheFrameAndEmptiesWeakHandles) {
    GameObject& parent = world.CreateObject("Parent");
    Recorder& own = AddRecorder(parent, "parent");
    Recorder& child = AddRecorder(world.CreateObject("Child", &parent), "child");
    Weak<Recorder> weakChild(&child);
    Weak<GameObject> weakParent(&parent);
    // Asks for the removal in the middle of the frame's updates, with the child's Update still to
    // come.
    own.onUpdate = [&](Recorder&) { world.Destroy(&parent); };
    Take();

    world.Step(kDt);
    // The frame is finished for both objects first. Then the whole tree gets OnDisable, parent
    // before child, and only after that OnDestroy in the same order.
    EXPECT_THAT(Take(), ElementsAre("parent.Start", "child.Start", "parent.Update", "child.Update",
                                    "parent.LateUpdate", "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                                    "parent.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakParent);
    EXPECT_EQ(weakChild.Get(), nullptr);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldTest, DelayedRemovalWaitsForItsTime) {
    GameObject& object = world.CreateObject("Effect");
    Weak<GameObject> weak(&object);
    world.Destroy(&object, 0.5f);
    // At 60 frames a second, 0.5 s is 30 steps. After 29 of them about 0.483 s have passed and the
    // object must still be there; the step after the loop removes it.
    for (int frame = 1; frame < 30; ++frame) {
        world.Step(kDt);
        ASSERT_TRUE(weak) << "removed early, at frame " << frame;
    }
    world.Step(kDt);
    EXPECT_FALSE(weak);
}

TEST_F(WorldTest, RemovingAnObjectTwiceOrOneThatIsGoneIsHarmless) {
    GameObject& object = world.CreateObject("A");
    Recorder& r = AddRecorder(object, "a");
    // A third request, made while the object is already being destroyed.
    r.onDestroy = [&](Recorder&) { world.Destroy(&object); };
    world.Destroy(&object);
    world.Destroy(&object, 1.0f);
    world.Step(kDt);
    // Runs past the delay of the second request, which by now refers to an object that is gone.
    world.Step(2.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().localPosition = {1.0f, 2.0f, 3.0f};
    parent.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = world.CreateObject("Child", &parent);
    child.transform().localPosition = {1.0f, 0.0f, 0.0f};

    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
    // which gives (1, 2, 1).
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);  // +x turned a quarter about y points to -z, times 2
    const glm::vec3 right = child.transform().right();
    // A direction has unit length, so the parent's scale of 2 doesn't show here.
    EXPECT_NEAR(right.z, -1.0f, 1e-5f);

    child.transform().SetPosition({5.0f, 5.0f, 5.0f});
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(5.0f)), 0.0f, 1e-5f);
    // Detaching keeps the world position, so the local values have to change to make up for the
    // lost parent. The child then counts as a second root.
    child.SetParent(nullptr);
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(5.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(world.roots().size(), 2u);
}

// A programming fault a release build survives, with the tree as it was: a debug build stops.
TEST_F(WorldTest, AnObjectPutUnderItselfOrItsDescendantStaysWhereItWas) {
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build stops at the fault";
#endif
    test::QuietLog quiet;
    GameObject& top = world.CreateObject("Top");
    GameObject& child = world.CreateObject("Child", &top);
    GameObject& grandchild = world.CreateObject("Grandchild", &child);
    // Tries the object itself, its child and its grandchild. Each call is refused, leaves the
    // three links as they were and logs one error, which makes the 3 counted below.
    for (GameObject* under : {&top, &child, &grandchild}) {
        top.SetParent(under);
        EXPECT_EQ(top.parent(), nullptr) << under->name;
        EXPECT_EQ(child.parent(), &top) << under->name;
        EXPECT_EQ(grandchild.parent(), &child) << under->name;
    }
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(Log::Errors().size(), 3u);
}

TEST_F(WorldTest, TemplatesPlacedAtAWorldPosition) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().localPosition = {10.0f, 0.0f, 0.0f};
    Prefab<GameObject> prefab("Spark", [](GameObject& root) -> GameObject& { return root; });
    // The position is in world space although a parent is given: x = 1 under a parent at x = 10
    // becomes a local -9. The quaternion takes w first, so this one means no rotation.
    GameObject* spark = world.Instantiate(prefab, glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1, 0, 0, 0), &parent);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name, "Spark");
    EXPECT_NEAR(spark->transform().localPosition.x, -9.0f, 1e-5f);
    EXPECT_NEAR(spark->transform().position().y, 2.0f, 1e-5f);
}

TEST_F(WorldTest, ChildrenKeepTheirOrder) {
    GameObject& list = world.CreateObject("List");
    for (const char* name : {"a", "b", "c", "d"}) world.CreateObject(name, &list);
    // Moving "d" to the front gives d, a, b, c. Index 1 is then "a", and moving it to index 3
    // gives d, b, c, a.
    list.GetChild(3)->SetAsFirstSibling();
    list.GetChild(1)->SetSiblingIndex(3);
    std::vector<std::string> names;
    for (const auto& child : list.children()) names.push_back(child->name);
    EXPECT_THAT(names, ElementsAre("d", "b", "c", "a"));
    EXPECT_EQ(list.GetChild(2)->GetSiblingIndex(), 2u);
    EXPECT_EQ(world.Find("List/c"), list.GetChild(2));
    EXPECT_EQ(world.Find("List/zz"), nullptr);
}

// A component with one plain value, used to find objects by type and to tell which scene build
// made them.
struct Settings : Component {
    int value = 0;
};

TEST_F(WorldTest, LookupFindsHiddenObjectsOnlyWhenAsked) {
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.tag = "GlobalData";
    Settings& settings = hidden.AddComponent<Settings>();
    hidden.SetActive(false);
    GameObject& shown = world.CreateObject("Shown");
    shown.tag = "GlobalData";

    EXPECT_EQ(world.FindObjectOfType<Settings>(), nullptr);
    // Passing true includes hidden objects in the search by type. The search by tag below leaves
    // the hidden one out.
    EXPECT_EQ(world.FindObjectOfType<Settings>(true), &settings);
    EXPECT_THAT(world.FindGameObjectsWithTag("GlobalData"), ElementsAre(&shown));
    hidden.SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Settings>(), &settings);
    EXPECT_EQ(world.FindGameObjectsWithTag("GlobalData").size(), 2u);
}

TEST_F(WorldTest, SceneLoadsKeepOnlyObjectsMarkedToSurvive) {
    int builds = 0;
    world.RegisterScene("Menu", [&](World& w) {
        ++builds;
        GameObject& keeper = w.CreateObject("Keeper");
        // Stores the number of the build, so the keepers of the first and second load differ.
        keeper.AddComponent<Settings>().value = builds;
        w.CreateObject("Transient");
    });
    ASSERT_TRUE(world.LoadScene("Menu"));
    // The objects exist as soon as LoadScene returns here, outside a step, so the keeper can be
    // marked straight away.
    world.DontDestroyOnLoad(*world.Find("Keeper"));
    world.Step(kDt);

    Settings& first = *world.FindObjectOfType<Settings>();
    Recorder& watcher = AddRecorder(*world.Find("Transient"), "transient");
    // Loads the scene again from within an update. The old objects still finish their frame and
    // are removed after LateUpdate.
    watcher.onUpdate = [&](Recorder&) { world.LoadScene("Menu"); };
    Take();
    world.Step(kDt);
    EXPECT_EQ(builds, 2);
    EXPECT_THAT(Take(), ElementsAre("transient.Start", "transient.Update", "transient.LateUpdate",
                                    "transient.OnDisable", "transient.OnDestroy"));
    // The marked keeper of the first build survives next to the one made by the second build, and
    // it comes first in the list.
    EXPECT_EQ(world.FindObjectsOfType<Settings>().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Settings>().front(), &first);
    EXPECT_EQ(world.activeSceneName(), "Menu");

    // The log's echo is a global switch, so it goes back on after the failed load and later tests
    // aren't affected.
    Log::SetEcho(false);
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    Log::SetEcho(true);
}

TEST_F(WorldTest, TapsReachTheComponentsOfAShownObject) {
    GameObject& card = world.CreateObject("Card");
    AddRecorder(card, "card");
    world.Step(kDt);
    Take();
    world.input().QueueTap(card);
    world.Step(kDt);
    // The click is delivered at the start of the step, ahead of Update.
    EXPECT_THAT(Take(), ElementsAre("card.OnPointerClick", "card.Update", "card.LateUpdate"));

    world.input().QueueTap(card);
    // Hidden after the tap was queued but before it was delivered, so the tap is dropped.
    card.SetActive(false);
    world.Step(kDt);
    EXPECT_THAT(Take(), ElementsAre("card.OnDisable"));
}

TEST_F(WorldTest, KeysAreDownOnlyInTheirFrame) {
    Recorder& r = AddRecorder(world.CreateObject("Keys"), "keys");
    int seen = 0;
    // Asks for 'R' while the key queued is 'r'; KeyFromChar makes both the same key. Two steps
    // run, and only the first may count.
    r.onUpdate = [&](Recorder& self) { seen += self.world().input().GetKeyDown(KeyFromChar('R')) ? 1 : 0; };
    world.input().QueueKeyDown(Key('r'));
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(seen, 1);
}

TEST_F(WorldTest, ClockScalesAndIsDeterministic) {
    world.timeScale = 0.5f;
    world.Step(0.1f);
    // deltaTime and time follow the scale, 0.1 * 0.5 = 0.05, while unscaledDeltaTime keeps the
    // step as given.
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(world.time(), 0.05, 1e-9);
    EXPECT_EQ(world.frameCount(), 1u);

    // Two worlds made with the same seed must draw the same sequence of random numbers.
    World a(42), b(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.random().Range(0, 1000), b.random().Range(0, 1000));
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// A service that needs nothing to be built. The value written through one call must be there in
// the next, which shows that both return the same object.
struct Counter {
    int value = 0;
};
// A service without a default constructor, so the world has to pass itself in when it makes it.
struct WorldAware {
    explicit WorldAware(World& world) : world(&world) {}
    World* world;
};

TEST(WorldServices, AreMadeOnceOnFirstUse) {
    World world;
    world.service<Counter>().value = 3;
    EXPECT_EQ(world.service<Counter>().value, 3);
    EXPECT_EQ(world.service<WorldAware>().world, &world);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST(WorldComponentRemoval, RemovesOnlyTheComponentAtTheEndOfTheFrame) {
    // Declared before the world, so the recorders can still write to it while the world is torn
    // down.
    std::vector<std::string> journal;
    World world;
    GameObject& camera = world.CreateObject("Camera");
    auto& shake = camera.AddComponent<test::Recorder>(journal, "shake");
    auto& other = camera.AddComponent<test::Recorder>(journal, "other");
    Weak<test::Recorder> weakShake(&shake);
    // Passes the component, not its object, so the camera and its other component must outlast the
    // removal.
    shake.onUpdate = [&](test::Recorder& self) { world.Destroy(&self); };
    world.Step(0.02f);
    EXPECT_FALSE(weakShake);
    EXPECT_EQ(camera.components().size(), 1u);
    EXPECT_EQ(camera.components().front().get(), &other);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "shake.OnDestroy"), journal.end());
}

}  // namespace
}  // namespace tf
