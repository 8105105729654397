/*
 * Compares the content the engine can load with what requirement files ask for and gathers the
 * mismatches as lines of text. Check hands each known section to its own method, which looks
 * things up through Resources, AssetBundle or SceneManager, so the engine must already be running.
 * Path patterns go through Expand, element paths through HasPath and tables through ParseCsvRows.
 * A finding goes to Problem and checking continues, so one pass can report many; problems_ and
 * checked_ add up over repeated Check calls.
 */
#include "ContentValidator.h"

#include <map>
#include <regex>
#include <typeindex>

#include "engine/core/Transform.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Font.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace tools {

using nlohmann::json;

namespace {
// Leaves out unchanged and returns false for a name not in the table; the match is case-sensitive.
bool TypeByName(const std::string& name, std::type_index& out) {
  static const std::map<std::string, std::type_index> types = {
      {"Template", typeid(engine::Template)},   {"TextAsset", typeid(engine::TextAsset)},
      {"Texture2D", typeid(engine::Texture2D)}, {"Sprite", typeid(engine::Sprite)},
      {"AudioClip", typeid(engine::AudioClip)}, {"Font", typeid(engine::Font)},
      {"Asset", typeid(engine::Asset)}};
  auto it = types.find(name);
  if (it == types.end()) return false;
  out = it->second;
  return true;
}

// The child of a template node called `name` (unnamed nested templates go by their file name), or null.
const json* FindChild(const json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (const json& k : node.at("children")) {
    std::string n = k.value("name", std::string());
    if (n.empty() && k.contains("template") && k.at("template").is_string()) {
      const std::string tp = k.at("template").get<std::string>();
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept:
      // "Prefabs/GameRoot" and "GameRoot" both yield "GameRoot".
      n = tp.substr(tp.rfind('/') + 1);
    }
    // The first of several equal names wins. The pointer reaches into node and is good only while
    // node stays unchanged.
    if (n == name) return &k;
  }
  return nullptr;
}

// Finds a child path in a template's JSON, looking into nested templates. Walks copies: each step replaces
// the node it came from.
bool HasPath(const json& root, const std::string& path) {
  json cur = root;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (cur.contains("template") && cur.at("template").is_string()) {
      auto t = engine::Resources::Load<engine::Template>(cur.at("template").get<std::string>());
      if (!t) return false;
      json expanded = t->json();
      // Children written on the referring node go behind the template's own, so FindChild sees
      // both and prefers the template's on equal names. If the template has none, push_back
      // creates the array.
      if (cur.contains("children"))
        for (const json& k : cur.at("children")) expanded["children"].push_back(k);
      cur = std::move(expanded);
    }
    const json* next = FindChild(cur, seg);
    if (!next) return false;
    // next points into cur, so the child is copied out before cur is replaced.
    json child = *next;
    cur = std::move(child);
    // For "a/b" the first pass finds "a" and sets start to 2; the second sees no further slash,
    // looks up "b" and ends here.
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}
}  // namespace

// Reads the text once; quoted decides whether commas and line breaks are data or separators. A
// quote that is never closed puts the rest of the text into one cell.
std::vector<std::vector<std::string>> ParseCsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Must be tested before the closing quote: in "a""b" the middle pair adds one quote and the
      // cell stays open, giving a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      // Takes CR LF as one line end; otherwise each would end a row and add a blank one. A blank
      // line still yields a row with one empty cell.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(cell);
      cell.clear();
      rows.push_back(row);
      row.clear();
    } else {
      cell += c;
    }
  }
  // Keeps a last row that has no line end: "a," gives the cells "a" and "". Text ending in a line
  // break adds nothing here, and empty text gives no rows.
  if (!cell.empty() || !row.empty()) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

ContentValidator::ContentValidator(std::string pagesDir) : pagesDir_(std::move(pagesDir)) {}

// Expands the leftmost range and calls itself on the text after it, so later ranges vary fastest:
// "L{0..1}_{2..3}" gives L0_2, L0_3, L1_2, L1_3. Text without a range comes back as the single
// result; "{3..1}" gives an empty list.
std::vector<std::string> ContentValidator::Expand(const std::string& pattern) {
  static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
  std::smatch m;
  if (!std::regex_search(pattern, m, range)) return {pattern};
  std::vector<std::string> out;
  // The bounds become plain numbers, so leading zeros are lost: "{01..03}" gives 1, 2, 3.
  int a = std::stoi(m[1]), b = std::stoi(m[2]);
  for (int i = a; i <= b; ++i) {
    for (auto& rest : Expand(m.suffix().str())) out.push_back(m.prefix().str() + std::to_string(i) + rest);
  }
  return out;
}

void ContentValidator::Problem(const std::string& source, const std::string& what) {
  problems_.push_back(source + ": " + what);
}

void ContentValidator::Check(const json& req, const std::string& source) {
  if (!req.is_object()) {
    Problem(source, "a requirements file must be a JSON object");
    return;
  }
  if (req.contains("resources")) CheckResources(req["resources"], source);
  if (req.contains("elements")) CheckElements(req["elements"], source);
  if (req.contains("tables")) CheckTables(req["tables"], source);
  if (req.contains("pages")) CheckPages(req["pages"], source);
  if (req.contains("scenes")) CheckScenes(req["scenes"], source);
  if (req.contains("texts")) CheckTexts(req["texts"], source);
}

void ContentValidator::CheckResources(const json& list, const std::string& source) {
  for (const json& r : list) {
    std::string typeName = r.value("type", std::string("Asset"));
    std::type_index type = typeid(engine::Asset);
    if (!TypeByName(typeName, type)) {
      Problem(source, "unknown asset type '" + typeName + "'");
      continue;
    }
    for (const std::string& path : Expand(r.value("path", std::string()))) {
      ++checked_;
      // A path that does not exist and a load that returns null both end in the same problem
      // below.
      auto asset = engine::Resources::Exists(path) ? engine::Resources::Load(path, type) : nullptr;
      if (!asset) {
        Problem(source, "missing resource '" + path + "' (" + typeName + ")");
        continue;
      }
      if (auto t = std::dynamic_pointer_cast<engine::Template>(asset)) {
        // Validate reports by throwing; catching it here turns the failure into a problem and lets
        // the remaining paths be checked.
        try {
          t->Validate();
        } catch (const std::exception& e) {
          Problem(source, e.what());
        }
      }
    }
  }
}

void ContentValidator::CheckElements(const json& list, const std::string& source) {
  for (const json& e : list) {
    for (const std::string& tpath : Expand(e.value("template", std::string()))) {
      auto t = engine::Resources::Load<engine::Template>(tpath);
      if (!t) {
        Problem(source, "missing template '" + tpath + "'");
        continue;
      }
      for (const json& p : e.value("paths", json::array())) {
        ++checked_;
        std::string path = p.get<std::string>();
        if (!HasPath(t->json(), path)) Problem(source, "template '" + tpath + "' has no element '" + path + "'");
      }
    }
  }
}

void ContentValidator::CheckTables(const json& list, const std::string& source) {
  for (const json& t : list) {
    std::string path = t.value("path", std::string());
    ++checked_;
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) {
      Problem(source, "missing table '" + path + "'");
      continue;
    }
    auto rows = ParseCsvRows(text->text());
    if (rows.empty()) {
      Problem(source, "table '" + path + "' is empty");
      continue;
    }
    for (const json& c : t.value("columns", json::array())) {
      std::string col = c.get<std::string>();
      if (std::find(rows[0].begin(), rows[0].end(), col) == rows[0].end())
        Problem(source, "table '" + path + "' has no column '" + col + "'");
    }
    // The two leading rows do not count as data: 5 rows make 3 data rows. A table with only its
    // column names gives -1, which is below even the default minRows of 0.
    int dataRows = static_cast<int>(rows.size()) - 2;
    int minRows = t.value("minRows", 0);
    if (dataRows < minRows)
      Problem(source, "table '" + path + "' has " + std::to_string(dataRows) + " rows, needs " + std::to_string(minRows));
  }
}

void ContentValidator::CheckPages(const json& list, const std::string& source) {
  for (const json& p : list) {
    std::string page = p.value("page", std::string());
    ++checked_;
    std::string file = pagesDir_ + "/" + page;
    std::shared_ptr<engine::AssetBundle> bundle;
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
      if (b->name() == page) bundle = b;
    // A page opened only for the check is closed again, so the game (or the next check) can load it.
    bool opened = !bundle;
    if (!bundle) bundle = engine::AssetBundle::LoadFromFile(file);
    if (!bundle) {
      Problem(source, "missing page '" + page + "' (" + file + ")");
      continue;
    }
    for (const json& a : p.value("assets", json::array())) {
      for (const std::string& name : Expand(a.get<std::string>())) {
        ++checked_;
        if (!bundle->Contains(name)) Problem(source, "page '" + page + "' has no asset '" + name + "'");
      }
    }
    if (opened) bundle->Unload(false);
  }
}

void ContentValidator::CheckScenes(const json& list, const std::string& source) {
  for (const json& s : list) {
    ++checked_;
    // The conversion to a string is inside the try as well, so an entry of another JSON type
    // becomes a problem instead of ending the run.
    try {
      engine::SceneManager::ValidateScene(s.get<std::string>());
    } catch (const std::exception& e) {
      Problem(source, e.what());
    }
  }
}

void ContentValidator::CheckTexts(const json& list, const std::string& source) {
  for (const json& t : list) {
    std::string path = t.value("table", std::string());
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) {
      Problem(source, "missing table '" + path + "'");
      continue;
    }
    auto rows = ParseCsvRows(text->text());
    if (rows.empty()) continue;
    const auto& header = rows[0];
    // Holds pointers into rows, so rows must stay unchanged while this map is in use.
    std::map<std::string, const std::vector<std::string>*> byKey;
    // Starts behind the same two leading rows that CheckTables leaves out. A key that occurs twice
    // keeps its last row.
    for (size_t r = 2; r < rows.size(); ++r)
      if (!rows[r].empty()) byKey[rows[r][0]] = &rows[r];
    for (const json& k : t.value("keys", json::array())) {
      std::string key = k.get<std::string>();
      ++checked_;
      auto it = byKey.find(key);
      if (it == byKey.end()) {
        Problem(source, "table '" + path + "' has no key '" + key + "'");
        continue;
      }
      for (const json& c : t.value("columns", json::array())) {
        auto col = std::find(header.begin(), header.end(), c.get<std::string>());
        size_t idx = static_cast<size_t>(col - header.begin());
        // The order matters: idx is a real column only if col was found, and the cell may be read
        // only once idx is known to lie inside the row. A row of 2 cells has no text for column
        // index 3.
        if (col == header.end() || idx >= it->second->size() || (*it->second)[idx].empty())
          Problem(source, "table '" + path + "': key '" + key + "' has no " + c.get<std::string>() + " text");
      }
    }
  }
}

}  // namespace tools
