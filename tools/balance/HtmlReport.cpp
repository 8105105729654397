/*
 * Builds the whole report page as one string from the JSON that ClassicFigures and CityFigures
 * produce. HtmlReport writes the head, the summary line and the links, then adds a section per
 * skill for each mode the report contains. The sections turn Stats objects into text through
 * Spread and into chart data through RangeOf, and build their tables from Row. Keys are read from
 * const JSON, where a lookup does not create a missing key, so the names must match those written
 * in Figures.cpp.
 */
#include "HtmlReport.h"

#include <cstdio>

#include "Svg.h"

namespace balance {

namespace {

using svg::Escape;

// Embedded in the page so that it needs no second file. The names kpi, charts, sub, cmd, warn and
// l are the classes the functions below write into their tags; a rename has to be made in both
// places. The last cell of a cmd table is aligned left because it holds the replay command.
constexpr const char* kStyle = R"(
body{font:14px/1.45 system-ui,sans-serif;margin:24px auto;max-width:1180px;color:#1d2430;background:#fbfbfd}
h1{font-size:24px;margin:0 0 4px}h2{font-size:20px;margin:32px 0 8px;border-bottom:2px solid #d8dce6;padding-bottom:4px}
h3{font-size:15px;margin:18px 0 6px}.sub{color:#5b6475}.kpi{display:flex;gap:12px;flex-wrap:wrap;margin:8px 0}
.kpi div{background:#fff;border:1px solid #dfe3ea;border-radius:6px;padding:6px 12px}.kpi b{display:block;font-size:18px}
.charts{display:grid;grid-template-columns:repeat(auto-fill,minmax(560px,1fr));gap:10px}
.charts svg{background:#fff;border:1px solid #dfe3ea;border-radius:6px}
table{border-collapse:collapse;background:#fff;margin:6px 0;font-size:13px}th,td{border:1px solid #dfe3ea;padding:3px 7px;text-align:right}
th{background:#eef1f6}td.l,th.l,table.cmd td:last-child{text-align:left}code{font-size:12px;background:#f1f3f7;padding:1px 4px;border-radius:3px}
.warn{color:#a33a1f}svg text{font:11px system-ui,sans-serif;fill:#39424e}svg .t{font-size:13px;font-weight:600}
.g{stroke:#e6e9ef}.b{fill:#4e79a7}.r{fill:#a0cbe8}.m{stroke:#1f4e79;stroke-width:2}.l{stroke:#e15759;stroke-dasharray:5 3}
)";

// A whole number (a seed, a count) as it is unless `format` is given; others short.
std::string Num(const Json& v, const char* format = nullptr) {
  // Anything but a number, null included, shows as a dash.
  if (!v.is_number()) return "–";
  // Whole numbers skip the short format because it would spoil them: "%.4g" turns 123456 into
  // 1.235e+05, useless as a seed.
  if (!format && v.is_number_integer()) return v.dump();
  char buf[64];
  // The value is passed as a double, so `format` must hold exactly one floating-point conversion,
  // such as "%.0f"; "%d" would be undefined behaviour.
  std::snprintf(buf, sizeof buf, format ? format : "%.4g", v.get<double>());
  return buf;
}

// "mean (min–max)" of a Stats object.
std::string Spread(const Json& s, const char* format = "%.4g") {
  // Stats of no values has only "n". This test must come first, since looking up a missing key in
  // const JSON is undefined.
  if (!s.contains("mean")) return "–";
  return Num(s["mean"], format) + " <span class=sub>(" + Num(s["min"], format) + "–" + Num(s["max"], format) + ")</span>";
}

// `scale` turns fractions into percent: min 0.1, mean 0.4 and max 0.9 with a scale of 100 give 10,
// 40 and 90. Stats without values give a default Range, which keeps the chart data in step with
// its labels.
svg::Range RangeOf(const Json& s, double scale = 1) {
  svg::Range r;
  if (!s.contains("mean")) return r;
  r = {s["min"].get<double>() * scale, s["mean"].get<double>() * scale, s["max"].get<double>() * scale, false};
  return r;
}

// Escapes the label but not the value, because callers pass HTML from Spread; plain text from
// outside has to be escaped before it gets here.
std::string Kpi(const std::string& label, const std::string& value) {
  return "<div>" + Escape(label) + "<b>" + value + "</b></div>";
}

// Cells go in as HTML, so the caller escapes text first. The first `leftCols` cells are aligned
// left: with 3, cells 0 to 2 get the class and the rest stay right-aligned like numbers.
std::string Row(const std::vector<std::string>& cells, bool head = false, size_t leftCols = 1) {
  std::string s = "<tr>";
  for (size_t i = 0; i < cells.size(); ++i) {
    const char* tag = head ? "th" : "td";
    s += std::string("<") + tag + (i < leftCols ? " class=l" : "") + ">" + cells[i] + "</" + tag + ">";
  }
  return s + "</tr>";
}

// `columns` pairs a key of the seed rows with its heading. Each key must exist in the row objects
// that the figures of that mode build, since r[key] is read without a check.
std::string Outliers(const Json& o, const std::vector<std::pair<std::string, std::string>>& columns) {
  std::string s = "<table class=cmd>";
  std::vector<std::string> head = {"", "seed"};
  for (const auto& [key, label] : columns) head.push_back(label);
  head.push_back("replay");
  s += Row(head, true, 2);
  for (const char* side : {"worst", "best"}) {
    for (const Json& r : o[side]) {
      // Read as a 64-bit integer because a double cannot hold every seed above 2^53 exactly.
      std::vector<std::string> cells = {side, std::to_string(r["seed"].get<uint64_t>())};
      for (const auto& [key, label] : columns) cells.push_back(Num(r[key]));
      cells.push_back("<code>" + Escape(r["command"].get<std::string>()) + "</code>");
      s += Row(cells, false, 2);
    }
  }
  return s + "</table>";
}

// Serves both problem lists of the classic section. `what` heads the fourth column, whose content
// depends on the entry: one with "swallowed" shows amount, total and score, another shows its
// stage.
std::string ProblemList(const std::string& title, const Json& list, const std::string& what) {
  std::string s = "<h3>" + Escape(title) + ": " + std::to_string(list.size()) + "</h3>";
  if (list.empty()) return s;
  s += "<table class=cmd>" + Row({"seed", "run", "level", what, "replay"}, true, 0);
  size_t shown = 0;
  for (const Json& p : list) {
    // Keeps the page short: of 15 entries, 12 get a row and the closing row says that 3 more are
    // in report.json.
    if (++shown > 12) break;
    std::string detail = p.contains("swallowed") ? Num(p["swallowed"]) + "/" + Num(p["of"]) + ", score " + Num(p["score"])
                                                 : p.value("stage", "");
    s += Row({Num(p["seed"]), Num(p["run"]), Num(p["level"]), detail,
              "<code>" + Escape(p["command"].get<std::string>()) + "</code>"},
             false, 0);
  }
  if (list.size() > 12) s += Row({"…", "", "", std::to_string(list.size() - 12) + " more in report.json", ""});
  return s + "</table>";
}

// The id must equal the link target that HtmlReport builds from mode and skill, or the links at
// the top of the page lead nowhere.
std::string ClassicSection(const std::string& skill, const Json& c) {
  std::string s = "<h2 id=\"classic-" + skill + "\">Classic, " + Escape(skill) + " hand</h2>";
  double passes = 0, runs = 0;
  for (const Json& seed : c["seeds"]) passes += seed["passes"].get<double>(), runs += seed["runs"].get<double>();
  // At least 1, so that a section without any counted seed shows 0.00 passes in 0.00 runs instead
  // of dividing by zero.
  double n = std::max<double>(1, static_cast<double>(c["seeds"].size()));
  char avg[64];
  std::snprintf(avg, sizeof avg, "%.2f passes in %.2f runs", passes / n, runs / n);
  s += "<div class=kpi>" + Kpi("sessions", Num(c["sessions"])) + Kpi("failed", Num(Json(c["failed"].size()))) +
       Kpi("per seed", avg) + Kpi("ended with nothing", Num(Json(c["problems"]["endedWithNothing"].size()))) +
       Kpi("never finished", Num(Json(c["problems"]["neverFinished"].size()))) + "</div>";
  // Parallel lists: entry i of each belongs to the level in labels[i], so the loop must push to
  // all of them for each level.
  std::vector<std::string> labels;
  std::vector<double> passRate, coins;
  std::vector<svg::Range> toPass, banked, swallowed, field;
  for (const Json& l : c["levels"]) {
    labels.push_back(std::to_string(l["level"].get<int>()));
    passRate.push_back(l["passRate"].get<double>() * 100);
    // Falls back to 0 when the level has only unfinished runs, since its Stats then have no mean.
    coins.push_back(l["coinsPerSeed"].value("mean", 0.0));
    toPass.push_back(RangeOf(l["runsToPass"]));
    banked.push_back(RangeOf(l["bankedOfTarget"], 100));
    swallowed.push_back(RangeOf(l["swallowedFraction"], 100));
    field.push_back(RangeOf(l["fieldSeconds"]));
  }
  s += "<div class=charts>";
  s += svg::Bars("Pass rate per level (passes / runs)", labels, passRate, "%.0f%%", 100.0);
  s += svg::Ranges("Runs to pass a level (min, mean, max)", labels, toPass, "%.0f");
  s += svg::Ranges("Banked score against the target (min, mean, max; line: target)", labels, banked, "%.0f%%", 100.0);
  s += svg::Ranges("Swallowed of the field (min, mean, max)", labels, swallowed, "%.0f%%");
  s += svg::Ranges("Field length in seconds (min, mean, max)", labels, field, "%.0f");
  s += svg::Bars("Coins earned on a level per seed (mean)", labels, coins, "%.0f");
  s += "</div><h3>Per level</h3><table>";
  s += Row({"level", "stage", "layouts", "target", "seeds in / passed", "runs", "pass rate", "runs to pass",
            "field s", "score", "banked / target", "swallowed", "cleared", "coins / run", "diamonds / run"},
           true, 3);
  for (const Json& l : c["levels"]) {
    std::string layouts;
    for (const Json& name : l["layouts"]) layouts += (layouts.empty() ? "" : ", ") + name.get<std::string>();
    s += Row({Num(l["level"]), Escape(l["kind"].get<std::string>()), Escape(layouts), Num(l["target"]),
              Num(l["seedsReached"]) + " / " + Num(l["seedsPassed"]), Num(l["runs"]),
              Num(Json(l["passRate"].get<double>() * 100), "%.0f%%"), Spread(l["runsToPass"], "%.2g"),
              Spread(l["fieldSeconds"], "%.1f"), Spread(l["score"], "%.0f"), Spread(l["bankedOfTarget"], "%.2f"),
              Spread(l["swallowedFraction"], "%.2f"), Num(l["clearedRuns"]), Spread(l["coinsPerRun"], "%.0f"),
              Spread(l["diamondsPerRun"], "%.2g")},
             false, 3);
  }
  s += "</table><h3>Upgrades bought</h3><table>" + Row({"upgrade", "to LV", "bought", "cost", "on game levels"}, true);
  for (const Json& u : c["upgrades"]) {
    std::string at;
    for (const Json& lv : u["atGameLevels"]) at += (at.empty() ? "" : ", ") + std::to_string(lv.get<int>());
    s += Row({Escape(u["upgrade"].get<std::string>()), Num(u["toLevel"]), Num(u["bought"]), Spread(u["cost"], "%.0f"), at});
  }
  s += "</table><p class=sub>Upgrades per seed: " + Spread(c["upgradesPerSeed"], "%.2g") + "</p>";
  const Json& p = c["problems"];
  std::string never;
  for (const Json& lv : p["neverCleared"]) never += (never.empty() ? "" : ", ") + std::to_string(lv.get<int>());
  s += "<h3>Where runs hang or end with nothing</h3>";
  // The <b tag is left open so that either ending can close it: an empty list gives "<b>none",
  // levels 3 and 7 give "<b class=warn>3, 7".
  s += "<p>Fields never cleared (no run swallowed everything): <b" + std::string(never.empty() ? ">none" : " class=warn>" + never) +
       "</b>. A run ends with nothing when it swallows less than " +
       Num(Json(p["nothingBelowFraction"].get<double>() * 100), "%.0f") + "% of its field.</p>";
  s += ProblemList("Runs that ended with nothing", p["endedWithNothing"], "swallowed");
  s += ProblemList("Runs that never finished (the session ended first)", p["neverFinished"], "stuck in");
  // Ranked by passes, runs and coins in ClassicFigures; the next level is shown for information
  // and plays no part in the order.
  s += "<h3>Outliers</h3>" + Outliers(c["outliers"], {{"passes", "passes"}, {"runs", "runs"}, {"coins", "coins"},
                                                       {"nextLevel", "next level"}});
  return s;
}

// Draws on the figures of ended matches for places, ranks and times; matches that never ended
// appear only as a count near the end. As in the classic section, the id has to match the link
// made by HtmlReport.
std::string CitySection(const std::string& skill, const Json& c) {
  std::string s = "<h2 id=\"city-" + skill + "\">City, " + Escape(skill) + " hand</h2>";
  s += "<div class=kpi>" + Kpi("matches", Num(c["matches"])) + Kpi("failed", Num(Json(c["failed"].size()))) +
       Kpi("place", Spread(c["place"], "%.2g")) + Kpi("points", Spread(c["points"], "%.0f")) +
       Kpi("kills", Spread(c["kills"], "%.1f")) + Kpi("revives", Spread(c["revives"], "%.2g")) +
       Kpi("coins paid", Spread(c["coins"], "%.0f")) + "</div>";
  std::vector<std::string> placeLabels, aiLabels, levelLabels;
  std::vector<double> places, aiLevels;
  std::vector<svg::Range> times;
  // Goes through fixed places instead of the keys present, so that a place the player never took
  // still shows as a zero bar. A place outside 1 to 8 would not be drawn.
  for (int p = 1; p <= 8; ++p) {
    placeLabels.push_back(std::to_string(p));
    places.push_back(c["places"].value(std::to_string(p), 0));
  }
  // Follows the object's own order, which CityFigures filled by ascending level.
  for (const auto& [lv, n] : c["ai"]["finalLevels"].items()) aiLabels.push_back(lv), aiLevels.push_back(n.get<double>());
  for (const Json& t : c["timeToLevel"]) {
    levelLabels.push_back(std::to_string(t["level"].get<int>()));
    svg::Range r = RangeOf(t["seconds"]);
    // Replaces min, mean and max by p10, median and p90, as the chart's title says, so a few
    // extreme matches do not stretch the bars. The percentiles exist only when there are values,
    // hence the test.
    if (!r.empty) r = {t["seconds"]["p10"].get<double>(), t["seconds"]["median"].get<double>(), t["seconds"]["p90"].get<double>(), false};
    times.push_back(r);
  }
  s += "<div class=charts>";
  s += svg::Bars("The player's place (matches)", placeLabels, places, "%.0f");
  s += svg::Ranges("Seconds into the match to reach a size level (p10, median, p90)", levelLabels, times, "%.0f");
  s += svg::Bars("AI holes' final size levels (holes)", aiLabels, aiLevels, "%.0f");
  std::vector<std::string> rankLabels;
  std::vector<svg::Range> rankPoints;
  for (const Json& r : c["ranks"]) {
    rankLabels.push_back(std::to_string(r["rank"].get<int>()));
    rankPoints.push_back(RangeOf(r["points"]));
  }
  s += svg::Ranges("Points by final rank (min, mean, max)", rankLabels, rankPoints, "%.0f");
  s += "</div><h3>Final ranks</h3><table>" + Row({"rank", "points", "size level", "held by the player"}, true);
  for (const Json& r : c["ranks"])
    s += Row({Num(r["rank"]), Spread(r["points"], "%.0f"), Spread(r["level"], "%.2g"),
              Num(Json(r["playerFraction"].get<double>() * 100), "%.0f%%")});
  s += "</table><h3>Time to each size level</h3><table>" + Row({"level", "reached", "of matches", "median s", "p10–p90 s"}, true);
  for (const Json& t : c["timeToLevel"])
    s += Row({Num(t["level"]), Num(t["reached"]), Num(Json(t["reachedFraction"].get<double>() * 100), "%.0f%%"),
              Num(t["seconds"]["median"], "%.1f"), Num(t["seconds"]["p10"], "%.1f") + "–" + Num(t["seconds"]["p90"], "%.1f")});
  s += "</table><h3>Per match</h3><table>" + Row({"figure", "mean (min–max)", "median"}, true);
  // Each key names a Stats object at the top level of the city figures and doubles as the row's
  // label. The AI points sit one level deeper, under "ai", and get a row of their own.
  for (const char* key : {"place", "points", "finalLevel", "kills", "revives", "deaths", "coins"})
    s += Row({key, Spread(c[key], "%.4g"), Num(c[key]["median"])});
  s += Row({"AI points", Spread(c["ai"]["points"], "%.4g"), Num(c["ai"]["points"]["median"])});
  s += "</table>";
  if (!c["matchNeverEnded"].empty())
    s += "<p class=warn>Matches that never ended: " + std::to_string(c["matchNeverEnded"].size()) + " (see report.json)</p>";
  s += "<h3>Outliers</h3>" + Outliers(c["outliers"], {{"place", "place"}, {"points", "points"}, {"kills", "kills"},
                                                       {"revives", "revives"}, {"finalLevel", "final level"}});
  return s;
}

}  // namespace

// Expects "generated" with the facts of the whole run and, for each mode played, an object keyed
// by skill. A mode that is absent is left out of both the links and the sections.
std::string HtmlReport(const Json& report) {
  const Json& g = report["generated"];
  std::string s = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Maw balance report</title><style>";
  s += kStyle;
  s += "</style></head><body><h1>Maw balance report</h1><p class=sub>" + Num(g["seeds"]) + " seeds from " +
       Num(g["firstSeed"]) + ", " + Escape(g["mode"].get<std::string>()) + ", hands: ";
  // Gathered in the same loop that prints the skills, but added to the page only after the summary
  // line.
  std::string toc;
  for (const Json& skill : g["skills"]) {
    std::string k = skill.get<std::string>();
    s += Escape(k) + " ";
    for (const char* mode : {"classic", "city"})
      if (report.contains(mode)) toc += "<a href=\"#" + std::string(mode) + "-" + k + "\">" + mode + ", " + Escape(k) + "</a> · ";
  }
  if (report.contains("classic")) s += "· classic bot stops after " + Num(g["passes"]) + " passes ";
  s += "· date " + Escape(g["date"].get<std::string>()) + " · " +
       Num(g["sessions"]) + " sessions in " + Num(g["wallSeconds"], "%.1f") + " s on " + Num(g["jobs"]) +
       " processes</p><p>" + toc + "<a href=\"report.json\">report.json</a></p>";
  // Each skill listed in "generated" needs an entry under each mode present, because the lookup by
  // skill is not checked.
  for (const Json& skill : g["skills"]) {
    std::string k = skill.get<std::string>();
    if (report.contains("classic")) s += ClassicSection(k, report["classic"][k]);
    if (report.contains("city")) s += CitySection(k, report["city"][k]);
  }
  return s + "</body></html>\n";
}

}  // namespace balance
