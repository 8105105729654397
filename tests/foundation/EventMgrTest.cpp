/*
 * Adds handlers to the event bus by event name and checks who is called, in what order and with
 * what payload. A handler made from an object and a method equals another made from the same pair,
 * which is how RemoveListener finds the one to take out. Emit calls the handlers directly, so
 * nested emits finish inside the outer one and an exception travels back to the emitter. The
 * listeners write to one shared log, which makes the order across objects visible.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "support/TestWorld.h"

namespace {

using classic::event_handler;
using classic::EventMgr;

struct Listener {
  std::string name;
  std::vector<std::string>* log;
  EventMgr* bus = nullptr;
  bool removeSelf = false;
  void On(const std::string& ev, const std::any& u) {
    // Only a payload that holds a std::string is shown; an empty one or one of another type is
    // logged as the event name alone.
    std::string payload = u.has_value() && u.type() == typeid(std::string) ? std::any_cast<std::string>(u) : "";
    log->push_back(name + ":" + ev + (payload.empty() ? "" : "=" + payload));
    // The handler built here is a new object, equal to the added one because it names the same
    // listener and method. It is removed while the bus is still delivering to it.
    if (removeSelf) bus->RemoveListener(ev, event_handler(this, &Listener::On));
  }
  void Other(const std::string& ev, const std::any&) { log->push_back(name + ".other:" + ev); }
};

struct BusFixture : ::testing::Test {
  maw::test::TestWorld w;
  // The world is declared above the bus, so it exists by the time the instance is asked for.
  EventMgr* bus = EventMgr::Instance();
  std::vector<std::string> log;
};

TEST_F(BusFixture, DeliversInOrderOfAddition) {
  Listener a{"a", &log}, b{"b", &log};
  bus->AddListener(classic::EventName::BossGameStart, event_handler(&a, &Listener::On));
  bus->AddListener(classic::EventName::BossGameStart, event_handler(&b, &Listener::On));
  bus->AddListener(classic::EventName::BossGameStart, event_handler(&a, &Listener::On));  // twice: runs twice
  bus->Emit("bossGameStart");
  EXPECT_EQ(log, (std::vector<std::string>{"a:bossGameStart", "b:bossGameStart", "a:bossGameStart"}));
}

TEST_F(BusFixture, RemovalDuringDeliveryTakesEffectNextTime) {
  Listener a{"a", &log, bus, true}, b{"b", &log};
  bus->AddListener("gameOver", event_handler(&a, &Listener::On));
  bus->AddListener("gameOver", event_handler(&b, &Listener::On));
  // The payload is wrapped in std::string because a bare literal would be stored as a const char
  // pointer, which On does not show. Listener a removes itself in this first emit, yet b after it
  // is still called.
  bus->Emit("gameOver", std::string("True"));
  bus->Emit("gameOver", std::string("False"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:gameOver=True", "b:gameOver=True", "b:gameOver=False"}));
}

TEST_F(BusFixture, RemoveTakesTheLatestEqualHandlerAndDropsEmptyNames) {
  Listener a{"a", &log}, b{"b", &log};
  bus->AddListener("updateProperty", event_handler(&a, &Listener::On));
  bus->RemoveListener("updateProperty", event_handler(&a, &Listener::Other));  // other method: not equal
  bus->RemoveListener("updateProperty", event_handler(&b, &Listener::On));     // other object: not equal
  bus->RemoveListener("nothing", event_handler(&a, &Listener::On));
  // The entry is still there, so none of the three removals above matched, and removing under a
  // name nobody used did no harm.
  EXPECT_EQ(bus->dic.count("updateProperty"), 1u);
  bus->RemoveListener("updateProperty", event_handler(&a, &Listener::On));
  // Taking out the last handler erases the name itself instead of leaving an empty list; adding
  // under it again afterwards works as the first time.
  EXPECT_EQ(bus->dic.count("updateProperty"), 0u);
  bus->AddListener("updateProperty", event_handler(&a, &Listener::On));
  bus->Emit("updateProperty");
  bus->Emit("PlayGetCoinParticle");  // nobody listens: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"a:updateProperty"}));
}

TEST_F(BusFixture, NestedEmitsAreDeliveredAtOnceAndFailuresReachTheCaller) {
  auto outer = event_handler::FromFunction([&](const std::string&, const std::any&) {
    log.push_back("outer");
    // The inner event is delivered before Emit returns, so its line falls between the two lines of
    // the outer handler.
    bus->Emit("inner");
    log.push_back("outer end");
  });
  auto inner = event_handler::FromFunction([&](const std::string&, const std::any&) { log.push_back("inner"); });
  auto bad = event_handler::FromFunction([](const std::string&, const std::any&) { throw std::runtime_error("x"); });
  auto after = event_handler::FromFunction([&](const std::string&, const std::any&) { log.push_back("after"); });
  bus->AddListener("outer", outer);
  bus->AddListener("inner", inner);
  bus->Emit("outer");
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer end"}));
  bus->AddListener("fails", bad);
  bus->AddListener("fails", after);
  // The exception leaves Emit at the failing handler, so the "after" handler is skipped and the
  // log still ends with the line from the earlier emit.
  EXPECT_THROW(bus->Emit("fails"), std::runtime_error);
  EXPECT_EQ(log.back(), "outer end") << "handlers after a failing one are not called";
}

}  // namespace
