/*
 * Pins down how EventCenter stores and calls listeners: their order, repeated additions, removal,
 * changes made during a trigger, payload kinds and the trace of each trigger. Listeners write a
 * tag into the fixture's calls list, and the tests compare that list with the expected sequence.
 * CityTest gives each test fresh services, which matters because the listeners are locals and are
 * gone when their test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CityFixture.h"
#include "city_foundation/EventName.h"
#include "engine/core/EventTrace.h"
#include "engine/math/Vector2.h"

namespace {

using maw::test::CityTest;
using namespace City;

class EventCenterTest : public CityTest {
 protected:
  // Tags in the order of the calls. Tests clear it between steps so that a comparison sees only
  // the latest trigger.
  std::vector<std::string> calls;
};

// Has several methods so that tests can tell a match on the object from a match on object and
// method. It only points at the list, which must outlive it.
struct Listener {
  std::vector<std::string>* out;
  std::string tag;
  void OnEvent() { out->push_back(tag); }
  void OnOther() { out->push_back(tag + "/other"); }
  void OnDir(engine::Vector2 d) { out->push_back(tag + " " + std::to_string(static_cast<int>(d.x))); }
};

TEST_F(EventCenterTest, ListenersRunInOrderOncePerAdditionAndRemovalTakesTheLatestOfObjectAndMethod) {
  EventCenter& ec = EventCenter::Inst();
  Listener a{&calls, "a"}, b{&calls, "b"};
  ec.AddEventListener(EventName::GameOver, Action<>(&a, &Listener::OnEvent));
  ec.AddEventListener(EventName::GameOver, Action<>(&b, &Listener::OnEvent));
  // The same object and method again makes a second entry rather than being merged with the first.
  ec.AddEventListener(EventName::GameOver, Action<>(&a, &Listener::OnEvent));
  ec.AddEventListener(EventName::GameOver, Action<>(&a, &Listener::OnOther));
  ec.EventTrigger(EventName::GameOver);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a/other"}));

  calls.clear();
  // From a, b, a, a/other this takes the third entry; removing the first would leave b, a,
  // a/other.
  ec.RemoveEventListener(EventName::GameOver, Action<>(&a, &Listener::OnEvent));
  ec.EventTrigger(EventName::GameOver);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a/other"})) << "one removal, the most recent one";

  calls.clear();
  ec.RemoveEventListener(EventName::GameOver, Action<>(&b, &Listener::OnOther));  // not listening so
  ec.RemoveEventListener(EventName::Revive, Action<>(&b, &Listener::OnEvent));    // no entry
  ec.EventTrigger(EventName::GameOver);
  EXPECT_EQ(calls.size(), 3u);
  // Removing from a name nobody has used must not create an entry for it.
  EXPECT_EQ(ec.eventDic.count(EventName::Revive), 0u);
}

TEST_F(EventCenterTest, ATriggerCallsTheListenersPresentWhenItStarted) {
  EventCenter& ec = EventCenter::Inst();
  Listener late{&calls, "late"}, victim{&calls, "victim"};
  // Added first, so it runs first and changes the list while the trigger is still going through
  // its listeners.
  ec.AddEventListener(EventName::UpdateUIInfo, Action<>::FromFunction([&] {
    calls.push_back("first");
    ec.RemoveEventListener(EventName::UpdateUIInfo, Action<>(&victim, &Listener::OnEvent));
    ec.AddEventListener(EventName::UpdateUIInfo, Action<>(&late, &Listener::OnEvent));
  }));
  ec.AddEventListener(EventName::UpdateUIInfo, Action<>(&victim, &Listener::OnEvent));
  ec.EventTrigger(EventName::UpdateUIInfo);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim"})) << "removed during the trigger: still called";
  calls.clear();
  // The function runs again and adds "late" a second time, but that entry has to wait for the next
  // trigger, so "late" appears once.
  ec.EventTrigger(EventName::UpdateUIInfo);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventCenterTest, EntriesStayEmptyAndANameKeepsItsPayloadKind) {
  EventCenter& ec = EventCenter::Inst();
  Listener a{&calls, "a"};
  ec.AddEventListener(EventName::CheckDir, Action<engine::Vector2>(&a, &Listener::OnDir));
  ec.EventTrigger(EventName::CheckDir, engine::Vector2(3, 0));
  ec.RemoveEventListener(EventName::CheckDir, Action<engine::Vector2>(&a, &Listener::OnDir));
  ec.EventTrigger(EventName::CheckDir, engine::Vector2(4, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"a 3"}));
  // at would throw if the entry were gone, so this shows an entry with a count of zero.
  EXPECT_EQ(ec.ListenerCounts().at(EventName::CheckDir), 0) << "the entry is never removed";

  // The empty entry still remembers its Vector2 payload, so a listener without payload is turned
  // away with a log line and never called.
  ec.AddEventListener(EventName::CheckDir, Action<>(&a, &Listener::OnEvent));
  ec.EventTrigger(EventName::CheckDir);
  EXPECT_TRUE(w->logs().Contains("\"CheckDir\" is used with another payload kind"));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventCenterTest, EveryTriggerIsWrittenOnTheCityBus) {
  std::vector<nlohmann::json> lines;
  engine::EventTrace::SetSink([&](const std::string& bus, const std::string& event, const nlohmann::json& payload) {
    lines.push_back({{"bus", bus}, {"event", event}, {"payload", payload}});
  });
  EventCenter::Inst().EventTrigger(EventName::StartLevel);  // nobody listens: traced all the same
  EventCenter::Inst().EventTrigger(EventName::CheckDir, engine::Vector2(0.6f, -0.8f));
  // The sink writes into a local, so it is taken off before anything can leave the test, including
  // the fatal check below.
  engine::EventTrace::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"bus", "city"}, {"event", "StartLevel"}, {"payload", nullptr}}));
  // 0.6f widened to double is about 0.6000000238, so this holds only if the trace writes floats by
  // their short decimal value.
  EXPECT_EQ(lines[1]["payload"], (nlohmann::json{0.6, -0.8}));
}

}  // namespace
