#include "CitySource.h"

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "LevelGen.h"

namespace tools::citygen {

using nlohmann::json;

namespace {

// Reads fields of one JSON object, naming the place in every complaint.
class Fields {
 public:
  // Only a reference to the JSON is kept, so the parsed document must outlive this object.
  // Rejecting anything but an object here lets the getters look up keys without checking the type
  // again.
  Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) Fail("expected an object");
  }
  [[noreturn]] void Fail(const std::string& what) const { throw levelgen::SourceError("city source: " + where_ + ": " + what); }
  const std::string& where() const { return where_; }

  // The test for the key has to come first: indexing a const JSON object with a missing key is
  // undefined behaviour.
  const json& Get(const char* key) const {
    if (!j_.contains(key)) Fail(std::string("missing \"") + key + "\"");
    return j_[key];
  }
  bool Has(const char* key) const { return j_.contains(key); }
  std::string Text(const char* key) const {
    const json& v = Get(key);
    if (!v.is_string()) Fail(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
  }
  // The fallback covers only a missing key. A key that is present with the wrong type still fails.
  double Number(const char* key, std::optional<double> fallback = std::nullopt) const {
    if (!j_.contains(key) && fallback) return *fallback;
    const json& v = Get(key);
    if (!v.is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return v.get<double>();
  }
  // Goes through Number, so 3.0 is accepted as 3 while 2.5 is refused.
  int Whole(const char* key, std::optional<int> fallback = std::nullopt) const {
    double d = Number(key, fallback ? std::optional<double>(*fallback) : std::nullopt);
    if (d != static_cast<int>(d)) Fail(std::string("\"") + key + "\" must be a whole number");
    return static_cast<int>(d);
  }
  bool Flag(const char* key) const {
    const json& v = Get(key);
    if (!v.is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return v.get<bool>();
  }
  Vec3 Vector(const char* key, Vec3 fallback) const {
    if (!j_.contains(key)) return fallback;
    const json& v = j_[key];
    if (!v.is_array() || v.size() != 3) Fail(std::string("\"") + key + "\" must be [x, y, z]");
    for (const json& n : v)
      if (!n.is_number()) Fail(std::string("\"") + key + "\" must be [x, y, z]");
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
  }
  // Refuses empty lists too, which lets SkinTemplate take colours modulo the list size.
  const json& List(const char* key) const {
    const json& v = Get(key);
    if (!v.is_array() || v.empty()) Fail(std::string("\"") + key + "\" must be a list that is not empty");
    return v;
  }

 private:
  const json& j_;
  std::string where_;
};

const std::set<std::string> kKinds = {"prop", "house", "walker"};
const std::set<std::string> kWalkers = {"CharacterCtrl", "CarCtrl"};
// SkinTemplate draws a style it does not recognise as petals, so a style added here needs its own
// branch there.
const std::set<std::string> kStyles = {"ring", "spikes", "orbs", "petals"};

Part ReadPart(const json& j, const std::string& where) {
  Fields f(j, where);
  Part p;
  p.name = f.Text("name");
  p.shape = f.Text("shape");
  if (!levelgen::IsShape(p.shape)) f.Fail("unknown shape \"" + p.shape + "\"");
  p.position = f.Vector("position", {});
  p.rotation = f.Vector("rotation", {});
  p.scale = f.Vector("scale", {1, 1, 1});
  p.color = f.Text("color");
  return p;
}

// s is the result still being filled: the palette must be complete, while this victim is not in
// its list yet.
VictimKind ReadVictim(const json& j, size_t row, const CitySource& s) {
  Fields f(j, "victim " + std::to_string(row));
  VictimKind v;
  v.name = f.Text("name");
  v.size = f.Whole("size");
  v.experience = f.Whole("experience");
  v.kind = f.Text("kind");
  if (!kKinds.count(v.kind)) f.Fail("kind must be prop, house or walker");
  v.mass = f.Number("mass", 1.0);
  if (v.kind == "walker") {
    v.walker = f.Text("walker");
    if (!kWalkers.count(v.walker)) f.Fail("walker must be CharacterCtrl or CarCtrl");
    v.speed = f.Number("speed");
  }
  const json& parts = f.List("parts");
  for (size_t i = 0; i < parts.size(); ++i) v.parts.push_back(ReadPart(parts[i], f.where() + ", part " + std::to_string(i)));
  if (f.Has("variants")) {
    for (const json& vj : f.List("variants")) {
      Fields vf(vj, f.where() + ", variant");
      Variant var{vf.Text("name"), {}};
      // Each entry maps a colour name used by the parts to a palette name, which ColorOf looks up
      // later.
      for (auto& [slot, color] : vf.Get("colors").items()) {
        if (!color.is_string() || !s.Color(color.get<std::string>()))
          vf.Fail("colour of \"" + slot + "\" is not in the palette");
        var.colors[slot] = color.get<std::string>();
      }
      v.variants.push_back(var);
    }
  } else if (v.kind != "prop") {
    f.Fail("houses and walkers need \"variants\"");
  }
  // Every part colour is a palette entry or a slot each variant fills.
  for (const Part& p : v.parts) {
    // A colour counts as a slot only if every variant fills it. With variants A and B, a part
    // coloured "body" passes when both define "body"; if only A does, "body" must itself be in the
    // palette. Without variants the palette is the only choice.
    bool slot = !v.variants.empty();
    for (const Variant& var : v.variants) slot = slot && var.colors.count(p.color);
    if (!slot && !s.Color(p.color)) f.Fail("part \"" + p.name + "\": colour \"" + p.color + "\" is not in the palette");
  }
  return v;
}

Skin ReadSkin(const json& j, size_t row, const CitySource& s) {
  Fields f(j, "skin " + std::to_string(row));
  Skin k;
  k.name = f.Text("name");
  k.isUnLock = f.Flag("isUnLock");
  k.coinPrice = f.Whole("coinPrice");
  k.diamonPrice = f.Whole("diamonPrice");
  k.style = f.Text("style");
  if (!kStyles.count(k.style)) f.Fail("style must be ring, spikes, orbs or petals");
  k.count = f.Whole("count");
  if (k.count < 3) f.Fail("count must be 3 or more");
  for (const json& c : f.List("colors")) {
    if (!c.is_string() || !s.Color(c.get<std::string>())) f.Fail("a colour is not in the palette");
    k.colors.push_back(c.get<std::string>());
  }
  k.rotary = f.Number("rotary", 0.0);
  return k;
}

// Turns an object such as {"Tree": 12} into name and count pairs. This JSON type keeps keys
// sorted, so the pairs come in name order whatever the order in the text, and placement follows
// that order. A count of 0 is allowed.
std::vector<std::pair<std::string, int>> ReadCounts(const Fields& f, const char* key, const CitySource& s,
                                                    const std::string& kind) {
  std::vector<std::pair<std::string, int>> out;
  for (auto& [name, n] : f.Get(key).items()) {
    // The layout later uses the index of these names without testing for -1, so an unknown name
    // has to be stopped here.
    int row = s.VictimIndex(name);
    if (row < 0) f.Fail("unknown victim \"" + name + "\"");
    if (s.victims[static_cast<size_t>(row)].kind != kind) f.Fail("\"" + name + "\" is not a " + kind);
    if (!n.is_number_integer() || n.get<int>() < 0) f.Fail("count of \"" + name + "\" must be a whole number");
    out.emplace_back(name, n.get<int>());
  }
  return out;
}

// at throws the JSON library's own exception for a missing key; ReadLevel therefore checks both
// keys before calling.
PathPlan ReadPaths(const Fields& f, const char* key) {
  Fields p(f.Get("paths").at(key), f.where() + ", paths " + key);
  return {p.Whole("count"), p.Whole("charaNum"), p.Number("cd")};
}

Level ReadLevel(const json& j, size_t row, const CitySource& s) {
  Fields f(j, "level " + std::to_string(row));
  Level l;
  l.lable = f.Text("lable");
  l.lableTraditional = f.Text("lableTraditional");
  l.lableEnglish = f.Text("lableEnglish");
  l.isUnLock = f.Flag("isUnLock");
  l.coinPrice = f.Whole("coinPrice");
  l.diamonPrice = f.Whole("diamonPrice");
  l.seed = static_cast<uint64_t>(f.Whole("seed"));
  l.blocks = f.Whole("blocks");
  if (l.blocks < 3 || l.blocks % 2 == 0) f.Fail("blocks must be odd and 3 or more");
  l.block = f.Number("block");
  l.road = f.Number("road");
  if (l.road < 8) f.Fail("road must be 8 m or wider (two lanes and pavements)");
  Fields g(f.Get("ground"), f.where() + ", ground");
  l.roadColor = g.Text("road");
  l.blockColor = g.Text("block");
  l.parkColor = g.Text("park");
  for (const std::string* c : {&l.roadColor, &l.blockColor, &l.parkColor})
    if (!s.Color(*c)) g.Fail("\"" + *c + "\" is not in the palette");
  l.props = ReadCounts(f, "props", s, "prop");
  l.houses = ReadCounts(f, "houses", s, "house");
  if (!f.Get("paths").contains("pedestrian") || !f.Get("paths").contains("car"))
    f.Fail("paths need \"pedestrian\" and \"car\"");
  l.pedestrian = ReadPaths(f, "pedestrian");
  l.car = ReadPaths(f, "car");
  return l;
}

}  // namespace

// The first match wins, and -1 means not found. The index doubles as the victim's row in the
// tables and templates.
int CitySource::VictimIndex(const std::string& name) const {
  for (size_t i = 0; i < victims.size(); ++i)
    if (victims[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns null for an unknown name. The pointer leads into palette and is valid only until that
// list changes.
const std::string* CitySource::Color(const std::string& name) const {
  for (const auto& [n, hex] : palette)
    if (n == name) return &hex;
  return nullptr;
}

CitySource ParseCitySource(const std::string& text) {
  json j = json::parse(text, nullptr, true, true);
  Fields top(j, "top");
  CitySource s;
  for (auto& [name, hex] : top.Get("palette").items()) {
    if (!hex.is_string() || !levelgen::IsColor(hex.get<std::string>())) top.Fail("palette \"" + name + "\" must be \"#RRGGBB\"");
    s.palette.emplace_back(name, hex.get<std::string>());
  }
  for (const json& n : top.List("sizeLevels")) {
    if (!n.is_number_integer()) top.Fail("sizeLevels must be whole numbers");
    s.sizeLevels.push_back(n.get<int>());
  }
  if (s.sizeLevels.size() < 2) top.Fail("sizeLevels needs two rows or more");
  const json& victims = top.List("victims");
  for (size_t i = 0; i < victims.size(); ++i) {
    s.victims.push_back(ReadVictim(victims[i], i, s));
    if (s.VictimIndex(s.victims.back().name) != static_cast<int>(i)) top.Fail("two victims named " + s.victims.back().name);
  }
  s.startProps = ReadCounts(top, "startProps", s, "prop");
  const json& skins = top.List("skins");
  for (size_t i = 0; i < skins.size(); ++i) s.skins.push_back(ReadSkin(skins[i], i, s));
  const json& levels = top.List("levels");
  for (size_t i = 0; i < levels.size(); ++i) s.levels.push_back(ReadLevel(levels[i], i, s));
  return s;
}

}  // namespace tools::citygen
