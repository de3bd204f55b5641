#include <gtest/gtest.h>

#include "legacy/event_hub.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeLegacy {
namespace {

struct Ping : IEvent {
    int GetEventTypeInt() const override { return 42; }
};

struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> also;
    void On(const Ping&) {
        journal->push_back(name);
        if (also) {
            also();
        }
    }
    IEventListener Bound() { return {this, &Listener::On}; }
};

class EventHubTest : public ::testing::Test {
protected:
    LMEventHub hub;
    std::vector<std::string> journal;
    Listener a{"a", &journal};
    Listener b{"b", &journal};
    Listener c{"c", &journal};
    void Send() { hub.DispatchEvent(Ping()); }
};

TEST_F(EventHubTest, ChangesDuringADeliveryWaitForItsEnd) {
    hub.AddEventListener(42, a.Bound());
    hub.AddEventListener(42, b.Bound());
    // a adds c and removes b: b still hears this event, c only the next.
    a.also = [&] {
        hub.AddEventListener(42, c.Bound());
        hub.RemoveEventListener(42, b.Bound());
        a.also = nullptr;
    };
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

// A listener that sends the same type again: the inner delivery walks the same listeners, and what it adds waits for
// the outer delivery to end, though it counts as a listener at once.
TEST_F(EventHubTest, ANestedDeliveryOfTheSameTypeWaitsForTheOuterOne) {
    hub.AddEventListener(42, a.Bound());
    hub.AddEventListener(42, b.Bound());
    b.also = [&] {
        b.also = [&] {
            hub.AddEventListener(42, c.Bound());
            b.also = nullptr;
        };
        Send();
    };
    Send();
    // outer a, outer b -> inner a, inner b (adds c), back in the outer walk: c has not joined it
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
    journal.clear();
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventHubTest, AddedAndRemovedInOneDeliveryStaysRegistered) {
    hub.AddEventListener(42, a.Bound());
    a.also = [&] {
        hub.AddEventListener(42, b.Bound());
        hub.RemoveEventListener(42, b.Bound());  // finds nothing: b is only pending
        a.also = nullptr;
    };
    Send();
    journal.clear();
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventHubTest, TwiceRegisteredIsCalledTwiceAndOneRemovalTakesOne) {
    hub.AddEventListener(42, a.Bound());
    hub.AddEventListener(42, b.Bound());
    hub.AddEventListener(42, a.Bound());
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    journal.clear();
    hub.RemoveEventListener(42, a.Bound());  // the later registration
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventHubTest, UnknownTypesAreDroppedQuietly) {
    EXPECT_FALSE(hub.HasEventListener(42));
    Send();
    hub.RemoveEventListener(42, a.Bound());
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventHubTest, AFailingListenerEndsTheDeliveryAndUnlocks) {
    hub.AddEventListener(42, a.Bound());
    hub.AddEventListener(42, b.Bound());
    a.also = [&] {
        hub.AddEventListener(42, c.Bound());
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(Send(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    a.also = nullptr;
    journal.clear();
    hub.AddEventListener(42, a.Bound());
    Send();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(EventHubTest, AListenerOfAnotherClassIsRefusedNotMisread) {
    struct Clock {
        void On(const UpdateClockEvent&) {}
    } clock;
    hub.AddEventListener(42, {&clock, &Clock::On});
    EXPECT_THROW(Send(), std::logic_error);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
