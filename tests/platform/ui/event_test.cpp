/*
 * Checks the order in which an event calls its listeners, and what happens when a listener changes
 * or destroys the event while being called. The fixture's listeners append to a shared list of
 * calls, so one comparison shows both who ran and in what order. Changes made during a call follow
 * one pattern: removals count at once, additions from the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/event.h"

namespace tf {
namespace {

class EventTest : public testing::Test {
protected:
    // A listener that notes its name and the argument it was given.
    ListenerId Note(const std::string& name) {
        return event.AddListener([this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }

    // Declared before the event, so it is destroyed after the listeners that write to it.
    std::vector<std::string> calls;
    Event<int> event;
};

TEST_F(EventTest, CallsListenersInTheOrderTheyWereAdded) {
    Note("a");
    Note("b");
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(EventTest, RemovedListenersAreNotCalledAndIdsStayDistinct) {
    const ListenerId a = Note("a");
    const ListenerId b = Note("b");
    EXPECT_NE(a, b);
    event.RemoveListener(a);
    event.RemoveListener(a);           // twice is harmless
    event.RemoveListener(ListenerId{});  // so is the empty id
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(EventTest, AnEmptyFunctionIsNotAdded) {
    EXPECT_FALSE(event.AddListener(nullptr));
    event.Invoke(1);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(EventTest, AListenerRemovedDuringTheCallIsNotCalledLaterInIt) {
    // Captured by reference, because the id exists only once the second listener has been added,
    // after the first. On the second Invoke the id is already removed, which must do no harm.
    ListenerId b;
    event.AddListener([&](int) {
        calls.push_back("a");
        event.RemoveListener(b);
    });
    b = Note("b");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

TEST_F(EventTest, AListenerMayRemoveItselfWhileItRuns) {
    ListenerId self;
    self = event.AddListener([&](int value) {
        event.RemoveListener(self);
        // Uses the captures after the removal, so the function object has to stay alive until it
        // returns.
        calls.push_back("once" + std::to_string(value));  // still runs to its end
    });
    Note("b");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once1", "b1", "b2"}));
}

TEST_F(EventTest, AListenerAddedDuringTheCallWaitsForTheNextOne) {
    bool added = false;
    event.AddListener([&](int) {
        // The flag limits this to one addition; without it every call would add another listener.
        if (!added) Note("late");
        added = true;
    });
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

TEST_F(EventTest, RemovingAllDuringTheCallStopsTheRest) {
    event.AddListener([&](int) { event.RemoveAllListeners(); });
    Note("b");
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
    // The event must still accept listeners after being emptied in the middle of a call.
    Note("c");
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
}

TEST_F(EventTest, AListenerMayInvokeTheEventAgain) {
    event.AddListener([&](int value) {
        calls.push_back("outer" + std::to_string(value));
        // The condition ends the recursion: the inner call passes 2 and goes no deeper.
        if (value == 1) event.Invoke(2);
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2"}));
}

TEST(EventLifetimeTest, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    // The reset destroys the event while its Invoke is still on the stack, so Invoke may not touch
    // its members afterwards, and the second listener must not run.
    event->AddListener([&] { event.reset(); });
    event->AddListener([&] { ++later; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace tf
