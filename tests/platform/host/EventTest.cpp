/*
 * Checks who hears a host::Event and for how long. A raise calls the handlers that were subscribed
 * when it began, in order, so changes made inside a handler count from the next raise. A
 * Subscription removes its handler when it is destroyed, and turns inactive if the event is
 * destroyed first. Copying either one carries no handlers over.
 */
#include "platform/host/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(EventTest, SubscribersRunInOrderAndChangesApplyToTheNextRaise) {
  host::Event<int> ev;
  ev.Raise(1);  // nobody listens: nothing happens
  std::vector<std::string> calls;
  // Declared early and captured by reference, because the first handler needs a token that exists
  // only after the second Subscribe.
  host::Event<int>::Token second = 0;
  ev.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    ev.Unsubscribe(second);                                          // still runs this time
    ev.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });  // from next time
  });
  second = ev.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  ev.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
  calls.clear();
  ev.Raise(8);
  // Raise 8 subscribes another late handler, but only the one from raise 7 runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "late 8"}));
}

TEST(EventTest, SubscriptionUnsubscribesWhenItGoes) {
  host::Event<> ev;
  int n = 0;
  {
    host::Subscription<> sub(ev, [&] { ++n; });
    ev.Raise();
    EXPECT_EQ(ev.Count(), 1u);
  }
  ev.Raise();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, ASubscriptionOutlivingItsEventLetsGoWithoutTouchingIt) {
  auto ev = std::make_unique<host::Event<int>>();
  int heard = 0;
  host::Subscription<int> sub(*ev, [&](int v) { heard += v; });
  host::Subscription<int> moved;
  // The registration moves along: 3 is heard once, through moved.
  moved = std::move(sub);
  ev->Raise(3);
  EXPECT_TRUE(moved.Active());
  ev.reset();  // the sanitizer build sees any touch of the freed event
  EXPECT_FALSE(moved.Active());
  moved.Reset();
  EXPECT_EQ(heard, 3);
}

TEST(EventTest, CopiesOfEventsAndSubscriptionsStartEmpty) {
  host::Event<> ev;
  int n = 0;
  host::Subscription<> sub(ev, [&] { ++n; });
  host::Event<> copy(ev);  // a copied component's event
  copy.Raise();
  EXPECT_EQ(n, 0);
  {
    host::Subscription<> copied(sub);  // a copied listener does not listen
    EXPECT_FALSE(copied.Active());
  }
  ev.Raise();
  EXPECT_EQ(n, 1) << "the copy going left the original subscribed";
}

}  // namespace
