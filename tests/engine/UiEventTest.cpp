// Widget event lists: order, ids, changes while running, and listeners that throw.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiEvent.h"
#include "support/TestWorld.h"

namespace {

using engine::UiEvent;

TEST(UiEvent, ListenersRunInOrderAndChangesDuringARunCountFromTheNext) {
  maw::test::LogCapture logs;
  UiEvent<int> e;
  std::vector<int> got;
  int second = 0;
  e.AddListener([&](int v) { got.push_back(v); });
  second = e.AddListener([&](int v) {
    got.push_back(v * 10);
    e.RemoveListener(second);                          // takes itself out for later runs
    e.AddListener([&](int w) { got.push_back(-w); });  // joins from the next run
  });
  e.AddListener([](int) { throw std::runtime_error("broken listener"); });
  e.AddListener([&](int v) { got.push_back(v + 100); });  // still runs after the one that threw

  e.Invoke(1);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 101}));
  EXPECT_TRUE(logs.Contains("broken listener"));
  got.clear();
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{2, 102, -2}));
  EXPECT_FALSE(e.RemoveListener(second));
  EXPECT_EQ(e.listenerCount(), 4);
  e.RemoveAllListeners();
  got.clear();
  e.Invoke(3);
  EXPECT_TRUE(got.empty());

  // A listener that removes a later one stops it in the same run.
  UiEvent<> f;
  int ran = 0, later = 0;
  f.AddListener([&] { f.RemoveListener(later); });
  later = f.AddListener([&] { ++ran; });
  f.Invoke();
  EXPECT_EQ(ran, 0);
}

}  // namespace
