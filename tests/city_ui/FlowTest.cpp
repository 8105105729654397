// City visits through the maw command: scripted taps on the real screens (positions from a tree dump of the
// same content), simulated phone hosts answering rewarded videos, and the local clock set with --date.
#include <algorithm>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MawRun.h"
#include "support/TestWorld.h"

using nlohmann::json;

namespace {

using maw::test::ReadFile;

// Adds queries over the events and the final state tree of a finished run. The converting
// constructor takes what RunMaw returns, so CityFlow::Maw can hand out this type directly.
struct MawRun : maw::test::MawRun {
  MawRun() = default;
  MawRun(maw::test::MawRun run) : maw::test::MawRun(std::move(run)) {}

  // The names the "city-ui" bus showed (new panels only), in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const json& e : events)
      if (e["bus"] == "city-ui" && e["event"] == "ShowUI" && e["payload"]["created"] == true) out.push_back(e["payload"]["name"]);
    return out;
  }
  int Count(const std::string& bus, const std::string& event) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const json& e) { return e["bus"] == bus && e["event"] == event; }));
  }
  // Gives the time of the first match, or -1 if there is none; an empty name matches any payload.
  // A test that needs a later occurrence has to walk the events itself.
  double TimeOf(const std::string& bus, const std::string& event, const std::string& name = "") const {
    for (const json& e : events)
      if (e["bus"] == bus && e["event"] == event && (name.empty() || e["payload"].value("name", "") == name)) return e["time"];
    return -1;
  }
  // Takes the first scene of the dump as the active one. Like Saved, it reads through const
  // access, which does not create missing keys, so it needs a run that really wrote its tree.
  std::string ActiveScene() const { return tree["scenes"][0]["name"]; }
  const json& Saved() const { return tree["cityScreens"]["SaveKey"]; }
};

// Button centres in window pixels of the default headless screen, by "<panel>/<path>" ("#n" for the n-th of
// a repeated name), from one run that opens every panel the flows press.
class Layout {
 public:
  static const Layout& Get();
  std::string Tap(double t, const std::string& key) const {
    // An unknown key fails the test but yields an empty string, so the rest of the script is still
    // built and run without that tap.
    auto it = centres_.find(key);
    if (it == centres_.end()) {
      ADD_FAILURE() << "no element " << key << " in the layout dump";
      return "";
    }
    std::ostringstream s;
    // With t = 1.5 and a centre of (540, 960) this writes "1.5 tap 540 960".
    s << t << " tap " << it->second.first << " " << it->second.second << "\n";
    return s.str();
  }

 private:
  void Walk(const json& o, const std::string& panel, const std::string& path);
  std::map<std::string, std::pair<int, int>> centres_;
};

// Each call of Maw starts the command afresh, and state passes between runs only through the data
// folder. The same `data` name continues an earlier save, and a new name begins with an empty one.
// The folders live in dir_, so tests do not see each other's saves.
class CityFlow : public ::testing::Test {
 protected:
  MawRun Maw(const std::string& args, const std::string& script, const json& host = json::object(),
             const std::string& data = "data") {
    // The fixed seed makes runs repeatable; the test's own arguments come after the shared ones.
    return maw::test::RunMaw(dir_, "--seed 3 --data-dir " + dir_.File(data) + " " + args, script, host);
  }
  static std::string Tap(double t, const std::string& key) { return Layout::Get().Tap(t, key); }
  // An Android host answering each rewarded video in turn.
  static json Android(std::vector<json> videos) { return {{"android", {{"videos", videos}}}}; }
  // `after` is the delay in seconds between the request and the answer, so a value longer than a
  // screen stays open makes a late answer.
  static json Ok(double after) { return {{"code", 1}, {"msg", "success"}, {"after", after}}; }
  static json Fail(double after) { return {{"code", 0}, {"msg", "无广告"}, {"after", after}}; }

  maw::test::TempDir dir_;
};

// The static local runs the command once, on first use, and the tests of this process share the
// result.
const Layout& Layout::Get() {
  static Layout layout = [] {
    Layout l;
    maw::test::TempDir dir;
    std::string panels;
    for (const char* p : {"HoleUI", "WorldUI", "SignInUI", "SetUI", "GameLoseUI", "LevelRankingUI", "GamingUI", "GameMainUI"})
      panels += std::string(" --open-panel ") + p + "@System";
    // MainUI is not among the opened panels because starting this scene shows it anyway.
    std::string cmd = std::string(MAW_BINARY_DIR) + "/maw --headless --scene cityScenesMain --frames 3 --log-level off" +
                      panels + " --data-dir " + dir.File("data") + " --dump-tree " + dir.File("tree.json");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    json tree = json::parse(ReadFile(dir.File("tree.json")));
    for (const json& scene : tree["scenes"])
      for (const json& o : scene["objects"])
        if (o["name"] == "Canvas(Clone)")
          for (const json& layer : o["children"])
            for (const json& panel : layer.value("children", json::array())) {
              // The panel's own "(Clone)" is cut off, so keys begin with "MainUI/". Objects deeper
              // down keep theirs, as kRow1 shows.
              std::string name = panel["name"];
              l.Walk(panel, name.substr(0, name.find("(Clone)")), "");
            }
    return l;
  }();
  return layout;
}

// Goes through the tree depth first, parents before children, and stores a centre for each object
// that has a screen rectangle. Objects without one are not stored, but their children are still
// visited under their path.
void Layout::Walk(const json& o, const std::string& panel, const std::string& path) {
  if (!o.contains("children")) return;
  for (const json& c : o["children"]) {
    std::string key = path + (path.empty() ? "" : "/") + c["name"].get<std::string>();
    std::string unique = key;
    // The first of a repeated name stays bare and the next ones get "#1", "#2" and so on. Three
    // children called LevItem(Clone) become LevItem(Clone), LevItem(Clone)#1 and LevItem(Clone)#2.
    for (int n = 0; centres_.count(panel + "/" + unique); ++n) unique = key + "#" + std::to_string(n + 1);
    if (c.contains("screenRect")) {
      // The rectangle is x, y, width, height: x = 100 with width 80 gives a centre of 140.
      // Fractions are cut, since taps use whole pixels.
      const json& r = c["screenRect"];
      centres_[panel + "/" + unique] = {static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                                        static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
    }
    // Passes the unique path on, so that equal children of two repeated rows do not collide.
    Walk(c, panel, unique);
  }
}

// The date holds a space and so needs the quotes; the space at the end lets further arguments be
// appended directly.
constexpr const char* kDay = "--date \"2026/05/02 12:00:00\" ";
// The "#1" makes this the second row of the level list, which is why the save later holds
// levelIndex 1.
const char* kRow1 = "WorldUI/ScrollLevel/Viewport/Content/LevItem(Clone)#1";

TEST_F(CityFlow, OneVisitThroughEveryMenuScreenAndAMatchEndsInTheClassicSceneWithNoCityPanelLeft) {
  // The late times follow from the start tap at 6.0: loading takes 3.5 s and the countdown 4 s, so
  // the match begins near 13.5. Space at 15.0 cuts the clock to three seconds, and the ranking is
  // up before the tap at 19.0. Changing one of these durations means moving the later entries too.
  std::string script = Tap(1.0, "MainUI/ShopBtn") + Tap(1.5, "HoleUI/CloseBtn") + Tap(2.0, "MainUI/LevBtn") +
                       Tap(2.5, kRow1) + Tap(3.0, "WorldUI/CloseBtn") + Tap(3.5, "MainUI/SignInBtn") +
                       Tap(4.0, "SignInUI/SignInBtn") + Tap(4.5, "SignInUI/BackBtn") + Tap(5.0, "MainUI/SetBtn") +
                       Tap(5.5, "SetUI/PanelImg/CloseBtn") + Tap(6.0, "MainUI/StartBtn") + "15.0 key space\n" +
                       Tap(19.0, "LevelRankingUI/CloseBtn");
  MawRun r = Maw(std::string(kDay) + "--scene cityScenesMain --seconds 24", script);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> shown = r.Shown();
  // MainUI returns as a new panel after the shop, level and sign-in screens, which replace it. It
  // does not return after SetUI, which opens on top of it.
  std::vector<std::string> expected = {"MainUI", "HoleUI", "MainUI", "WorldUI", "MainUI", "SignInUI", "MainUI", "SetUI",
                                       "GameLoadingUI", "GuideUI", "GamingUI", "JoystickUI", "LevelRankingUI", "CoinUI"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(r.Count("city", "StartLevel"), 2) << "the boot and the level picked";
  EXPECT_EQ(r.Count("city", "UpdateLevel"), 1);
  EXPECT_EQ(r.Count("city", "GameOver"), 1);
  EXPECT_EQ(r.Count("city", "ClearLevel"), 1);
  EXPECT_NEAR(r.TimeOf("city-ui", "ShowUI", "GuideUI") - r.TimeOf("city-ui", "ShowUI", "GameLoadingUI"), 3.5, 0.05);
  EXPECT_NEAR(r.TimeOf("city-ui", "ShowUI", "GamingUI") - r.TimeOf("city-ui", "ShowUI", "GuideUI"), 4.0, 0.1);
  EXPECT_GT(r.TimeOf("city-sound", "PlaySound"), 0);
  EXPECT_EQ(r.ActiveScene(), "sceneMain");
  EXPECT_TRUE(r.tree["city"]["openPanels"].empty()) << r.tree["city"]["openPanels"];
  // The two diamonds are the first day's sign-in reward.
  EXPECT_EQ(r.Saved()["diamond"], 2);
  EXPECT_EQ(r.Saved()["signInIndex"], 0);
  EXPECT_EQ(r.Saved()["levelIndex"], 1);
  int coin = r.Saved()["coin"];
  // The commas on both sides force a match of the whole number: ",2," is not found inside ",20,".
  // Several amounts are allowed, so the test does not depend on one particular result of the
  // match.
  EXPECT_NE(std::string(",20,10,5,2,1,0,").find("," + std::to_string(coin) + ","), std::string::npos) << coin;

  // Uses a second data folder, because the first already holds the claimed sign-in, the coins and
  // the chosen level, and the run would differ from the start.
  MawRun again = Maw(std::string(kDay) + "--scene cityScenesMain --seconds 24", script, json::object(), "data2");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.eventsText, r.eventsText) << "the same seed, script and date play alike";
  EXPECT_EQ(again.out, r.out);
}

TEST_F(CityFlow, FromTheChooserAnAndroidVisitRevivesOnceThenLosesTheMatchToTheCountdown) {
  // Key L has the player swallowed. Starting at 2.0 puts the match near 9.5, so the key at 11.0
  // falls inside it; the video asked for at 11.5 answers 0.5 s later and revives at 12.0. The
  // second loss at 14.0 is left alone and ends the match near 18, before the run stops at 19.
  std::string script = Tap(0.5, "GameMainUI/CityBtn") + Tap(2.0, "MainUI/StartBtn") + "11.0 key l\n" +
                       Tap(11.5, "GameLoseUI/PanelImg/ReviveBtn") + "14.0 key l\n";
  MawRun r = Maw(std::string(kDay) + "--scene sceneChoose --platform android --seconds 19", script, Android({Ok(0.5)}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.Count("city", "Revive"), 1);
  EXPECT_NEAR(r.TimeOf("city", "Revive"), 12.0, 0.1);
  EXPECT_EQ(r.Count("city", "GameOver"), 1);
  double secondLose = -1;
  // TimeOf would find the first lose screen, from 11.0; the limit of 13 skips it.
  for (const json& e : r.events)
    if (e["bus"] == "city-ui" && e["event"] == "ShowUI" && e["payload"]["name"] == "GameLoseUI" && e["time"] > 13) secondLose = e["time"];
  EXPECT_NEAR(r.TimeOf("city", "GameOver") - secondLose, 4.0, 0.05) << "the lose screen's own countdown ends the match";
  EXPECT_EQ(r.tree["city"]["openPanels"], json({"LevelRankingUI"}));
  int videos = 0;
  // The comparison adds 1 for a showVideo call and 0 for other calls, such as banners.
  for (const json& c : r.hostCalls) videos += c["method"] == "showVideo";
  EXPECT_EQ(videos, 1);
}

TEST_F(CityFlow, FailingAndLateVideosOnAndroidForSignInReviveAndTheRanking) {
  // Sign-in: a failure, then a success that arrives after the screen is closed (still paid). Revive: a success
  // after the lose screen's countdown ended the match (nobody comes back). Ranking: a failure (both buttons
  // stay), then the doubled reward.
  json host = Android({Fail(0.3), Ok(3.0), Ok(4.5), Fail(0.3), Ok(0.5)});
  // The videos are used up in order. Sign-in asks at 2.0 (fails at 2.3) and 3.0 (pays at 6.0,
  // after the screen closed at 3.2). The lose screen opens at 16.0 and runs out near 20, while its
  // video answers at 21.0. The ranking asks at 22.0 (fails at 22.3) and 23.0 (pays at 23.5).
  // Moving a tap can hand its answer to another screen.
  std::string script = Tap(0.5, "GameMainUI/CityBtn") + Tap(1.5, "MainUI/SignInBtn") + Tap(2.0, "SignInUI/VideoBtn") +
                       Tap(3.0, "SignInUI/VideoBtn") + Tap(3.2, "SignInUI/BackBtn") + Tap(6.5, "MainUI/StartBtn") +
                       "16.0 key l\n" + Tap(16.5, "GameLoseUI/PanelImg/ReviveBtn") + Tap(22.0, "LevelRankingUI/VideoBtn") +
                       Tap(23.0, "LevelRankingUI/VideoBtn");
  MawRun r = Maw(std::string(kDay) + "--scene sceneChoose --platform android --seconds 30", script, host);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> results;
  for (const json& e : r.events)
    if (e["bus"] == "ads" && e["event"] == "rewardVideoResult") results.push_back(e["payload"].dump());
  EXPECT_EQ(results.size(), 5u) << r.eventsText;
  int tips = 0;
  // Counts tips on the System layer only, which puts them above the panel that asked for the
  // video.
  for (const json& e : r.events)
    tips += e["bus"] == "city-ui" && e["event"] == "ShowUI" && e["payload"]["name"] == "TipUI" && e["payload"]["layer"] == "System";
  EXPECT_EQ(tips, 2) << "the sign-in's and the ranking's failures";
  EXPECT_EQ(r.Count("city", "Revive"), 0);
  EXPECT_EQ(r.Saved()["signInIndex"], 0);
  // The video doubles the first day's reward of 2.
  EXPECT_EQ(r.Saved()["diamond"], 4);
  EXPECT_EQ(r.Saved()["preSignInDay"], "2026/05/02 12:00:06") << "dated when the late answer came";
  EXPECT_EQ(r.ActiveScene(), "sceneMain");
  EXPECT_EQ(r.Count("city", "ClearLevel"), 1);
  int coin = r.Saved()["coin"];
  // The amounts are twice those of the plain ranking reward: 20 becomes 40, 5 becomes 10.
  EXPECT_NE(std::string(",40,20,10,4,2,0,").find("," + std::to_string(coin) + ","), std::string::npos) << coin;
}

TEST_F(CityFlow, BothHomeButtonsClearTheMatchAndTheChooserLeadsToTheClassicScene) {
  struct Case {
    const char* what;
    std::string args, script;
  } cases[] = {
      {"menu", "--scene cityScenesMain --seconds 3", Tap(1.0, "MainUI/HomeBtn")},
      {"match", "--scene cityScenesMain --seconds 13", Tap(1.0, "MainUI/StartBtn") + Tap(11.0, "GamingUI/HomeBtn")},
      {"chooser", "--scene sceneChoose --seconds 2", Tap(0.5, "GameMainUI/BlackBtn")},
  };
  // In the match case the start tap at 1.0 leads to a running match near 8.5, so the home tap at
  // 11.0 really leaves a match and not the loading screen.
  for (const Case& c : cases) {
    MawRun r = Maw(c.args, c.script);
    ASSERT_EQ(r.code, 0) << c.what << r.err;
    EXPECT_EQ(r.ActiveScene(), "sceneMain") << c.what;
    EXPECT_TRUE(r.tree["city"]["openPanels"].empty()) << c.what;
    // The chooser goes straight to the classic scene without entering the city, so there is no
    // level to clear.
    EXPECT_EQ(r.Count("city", "ClearLevel"), std::string(c.what) == "chooser" ? 0 : 1) << c.what;
    EXPECT_EQ(r.tree["city"]["ranking"].size(), 0u) << c.what;
  }
}

TEST_F(CityFlow, ASignInWeekOverSevenDaysThenMidnightTheSameDayAndAClockSetBack) {
  std::string claim = Tap(1.0, "MainUI/SignInBtn") + Tap(1.5, "SignInUI/SignInBtn");
  // Running totals, not daily rewards: the days add 2, 3, 5, 10, 10 and 30, and the seventh adds
  // no diamonds.
  const int diamonds[] = {2, 5, 10, 20, 30, 60, 60};
  for (int day = 0; day < 7; ++day) {
    std::string date = "--date \"2026/05/0" + std::to_string(day + 1) + " 09:00:00\" ";
    // The shared "week" folder carries the save from one day to the next; with separate folders
    // each run would be a first day.
    MawRun r = Maw(date + "--scene cityScenesMain --seconds 2", claim, json::object(), "week");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.Saved()["signInIndex"], day) << day;
    EXPECT_EQ(r.Saved()["diamond"], diamonds[day]) << day;
    EXPECT_FALSE(r.tree["cityScreens"]["signInDue"]) << day;
  }
  // Two days after the week ended, the same taps are tried again on the same save.
  MawRun after = Maw("--date \"2026/05/09 09:00:00\" --scene cityScenesMain --seconds 2", claim, json::object(), "week");
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(after.Saved()["skinIndex"], 5);
  EXPECT_EQ(after.Saved()["preSignInDay"], "2026/05/06 09:00:01") << "the seventh day writes no date";
  // The two answers differ on purpose of the check: the stored date is still that of the sixth
  // day, so the date alone would permit a claim, while the finished week leaves nothing due.
  EXPECT_TRUE(after.tree["cityScreens"]["GetIsCanSignIn"]);
  EXPECT_FALSE(after.tree["cityScreens"]["signInDue"]);

  // 23:59:50, then after midnight in the same run; a second press the same day pays nothing.
  std::string twice = claim + Tap(1.8, "SignInUI/BackBtn") + Tap(15.0, "MainUI/SignInBtn") + Tap(15.5, "SignInUI/SignInBtn") +
                      Tap(16.0, "SignInUI/SignInBtn");
  // Time passes inside the run: the first claim at 1.5 s falls at 23:59:51 and the second at 15.5
  // s at 00:00:05 of the next day. That pays 2 + 3 = 5 diamonds, and the press at 16.0 adds
  // nothing.
  MawRun midnight = Maw("--date \"2026/05/01 23:59:50\" --scene cityScenesMain --seconds 17", twice, json::object(), "night");
  ASSERT_EQ(midnight.code, 0) << midnight.err;
  EXPECT_EQ(midnight.Saved()["signInIndex"], 1);
  EXPECT_EQ(midnight.Saved()["diamond"], 5);
  EXPECT_EQ(midnight.Saved()["preSignInDay"], "2026/05/02 00:00:05");

  // The clock set back before the stored claim: nothing is offered.
  MawRun back = Maw("--date \"2026/04/20 09:00:00\" --scene cityScenesMain --seconds 2", claim, json::object(), "night");
  ASSERT_EQ(back.code, 0) << back.err;
  // The index is still the one from the midnight run, since the stored claim of 2026/05/02 lies
  // after the clock's 2026/04/20.
  EXPECT_EQ(back.Saved()["signInIndex"], 1);
  EXPECT_FALSE(back.tree["cityScreens"]["signInDue"]);
}

TEST_F(CityFlow, OpenPanelShowsAPanelOnTheLayerAskedAndNamesItselfWhenTheNameIsWrong) {
  // A null message means a run that succeeds, so its error output is not searched.
  struct Case {
    const char* arg;
    int code;
    const char* message;
  } cases[] = {{"--open-panel Nope", 2, "--open-panel: 'Nope' is not a City panel"},
               {"--open-panel MainUI@Left", 2, "--open-panel: expected NAME or NAME@Bot|Mid|Top|System"},
               {"--open-panel TabUI@Top --open-panel PowerUI", 0, nullptr}};
  for (const Case& c : cases) {
    MawRun r = Maw(std::string("--scene cityScenesMain --frames 3 ") + c.arg, "");
    EXPECT_EQ(r.code, c.code) << c.arg << r.err;
    if (c.message) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
  MawRun r = Maw("--scene cityScenesMain --frames 3 --open-panel TabUI@Top --open-panel SetUI@Bot", "");
  // Lists the panels on one layer in child order, which shows both where a panel went and what it
  // lies over. An unknown layer gives an empty list.
  auto layer = [&](const char* name) {
    std::vector<std::string> panels;
    for (const json& scene : r.tree["scenes"])
      for (const json& o : scene["objects"])
        if (o["name"] == "Canvas(Clone)")
          for (const json& l : o["children"])
            if (l["name"] == name)
              for (const json& p : l.value("children", json::array())) panels.push_back(p["name"]);
    return panels;
  };
  EXPECT_EQ(layer("Top"), std::vector<std::string>{"TabUI(Clone)"});
  EXPECT_EQ(layer("Bot"), (std::vector<std::string>{"MainUI(Clone)", "SetUI(Clone)"})) << "over the boot's menu";
}

TEST_F(CityFlow, TheCityBotWalksTheScreensPrintsEachChangeAndTheCoinsAndEndsInTheClassicScene) {
  MawRun r = Maw(std::string(kDay) + "--autoplay city --log-level warning", "");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> screens;
  std::istringstream out(r.out);
  // The marker "] screens: " is 11 characters long, so what is kept begins at the first sign, as
  // in "+MainUI". Lines without the marker are skipped.
  for (std::string line; std::getline(out, line);)
    if (size_t at = line.find("] screens: "); at != std::string::npos) screens.push_back(line.substr(at + 11));
  std::vector<std::string> expected = {"+MainUI", "-MainUI +HoleUI", "-HoleUI +MainUI", "-MainUI +WorldUI", "-WorldUI +MainUI",
                                       "-MainUI +SignInUI", "-SignInUI +MainUI", "+SetUI", "-SetUI", "-MainUI +GameLoadingUI",
                                       "-GameLoadingUI +GuideUI", "-GuideUI +GamingUI +JoystickUI"};
  // Has to stop the test on failure, because the range taken below would otherwise run past the
  // end of a shorter list.
  ASSERT_GE(screens.size(), expected.size()) << r.out;
  // Compares only the way into the match; the rest of the route is checked through its last line
  // and single pieces of the output.
  EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_NE(r.out.find("] diamonds +2 (now 2)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("+LevelRankingUI"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] coins paid +"), std::string::npos) << r.out;
  EXPECT_EQ(screens.back(), "-LevelRankingUI") << r.out;
  EXPECT_EQ(r.ActiveScene(), "sceneMain");
}

}  // namespace
