/*
 * Keeps the process-wide table of shader descriptions and the numbering of property names. Names()
 * hands out one integer per property name, and Table() maps shader names and aliases to shared
 * Shader objects, starting with the built-ins. Find() looks shaders up, Register() adds or
 * replaces them, and a ".shader.json" asset merely names an entry of the table. Both tables are
 * created on first use, so static initialisers elsewhere can call in without depending on
 * initialisation order.
 */
#include "engine/rendering/Shader.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

// An id is an index into names, and ids is the reverse map. Slot 0 is taken from the start, so the
// first property registered gets id 1 and 0 can stand for no property.
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// A property given no value gets the default Vector4.
ShaderProperty Prop(const char* name, ShaderPropertyType type, Vector4 value = {}) {
  return ShaderProperty{name, Shader::PropertyToID(name), type, value};
}

constexpr Vector4 kWhite{1, 1, 1, 1};

std::vector<Shader::Desc> BuiltIns() {
  using T = ShaderPropertyType;
  std::vector<Shader::Desc> out;
  out.push_back({"Maw/Unlit", RenderQueue::Geometry, false, false, false,
                 {Prop("_Color", T::Color, kWhite), Prop("_MainTex", T::Texture)}});
  out.push_back({"Maw/Lit", RenderQueue::Geometry, false, true, false,
                 {Prop("_Color", T::Color, kWhite), Prop("_MainTex", T::Texture)}});
  out.push_back({"Maw/Transparent", RenderQueue::Transparent, true, true, false,
                 {Prop("_Color", T::Color, kWhite), Prop("_MainTex", T::Texture)}});
  // Float properties keep their default in the first component, as _Angle does with 360.
  out.push_back({"Maw/Ring", RenderQueue::Transparent, true, false, true,
                 {Prop("_MainColor", T::Color, kWhite), Prop("_Angle", T::Float, {360, 0, 0, 0}),
                  Prop("_InnerRadius", T::Float, {0.35f, 0, 0, 0}), Prop("_BackColor", T::Color, {0, 0, 0, 0}),
                  Prop("_MainTex", T::Texture)}});
  out.push_back({"UI/Default", RenderQueue::Transparent, true, false, true,
                 {Prop("_Color", T::Color, kWhite), Prop("_MainTex", T::Texture)}});
  out.push_back({"UI/FlowLight", RenderQueue::Transparent, true, false, true,
                 {Prop("_Color", T::Color, kWhite), Prop("_MainTex", T::Texture),
                  Prop("_FlowlightColor", T::Color, {1, 0.92f, 0.016f, 1}), Prop("_Power", T::Float, {0.55f, 0, 0, 0}),
                  Prop("_MoveSpeed", T::Float, {1, 0, 0, 0}), Prop("_LargeWidth", T::Float, {0.003f, 0, 0, 0}),
                  Prop("_LittleWidth", T::Float, {0.0003f, 0, 0, 0}), Prop("_SkewRadio", T::Float, {0.2f, 0, 0, 0}),
                  Prop("_Lengthlitandlar", T::Float, {0.1f, 0, 0, 0}), Prop("_MoveTime", T::Float),
                  Prop("_WidthRate", T::Float, {1, 0, 0, 0}), Prop("_HeightRate", T::Float, {1, 0, 0, 0}),
                  Prop("_XOffset", T::Float), Prop("_YOffset", T::Float)}});
  return out;
}

// Aliases map to names, not to shader objects, so after a shader is replaced its aliases lead to
// the new one.
struct ShaderTable {
  std::map<std::string, std::shared_ptr<Shader>> byName;
  std::map<std::string, std::string> aliases;
  // Replaced shaders stay alive: back ends may key caches by shader address.
  std::vector<std::shared_ptr<Shader>> retired;

  // Runs while Table()'s static is being initialised, so nothing here may call Find() or
  // Register(), which would re-enter it. The Shader constructor only needs Names().
  ShaderTable() {
    for (auto& d : BuiltIns()) {
      // Copied out first, because d is moved from on the next line.
      std::string name = d.name;
      auto s = std::make_shared<Shader>(std::move(d));
      byName[name] = s;
    }
    // Names content authored for other engines tends to use.
    aliases = {{"Standard", "Maw/Lit"},           {"Diffuse", "Maw/Lit"},
               {"Legacy Shaders/Diffuse", "Maw/Lit"}, {"Mobile/Diffuse", "Maw/Lit"},
               {"Unlit/Color", "Maw/Unlit"},       {"Unlit/Texture", "Maw/Unlit"},
               {"Unlit/Transparent", "Maw/Transparent"}, {"Legacy Shaders/Transparent/Diffuse", "Maw/Transparent"},
               {"Sprites/Default", "UI/Default"}};
  }
};

ShaderTable& Table() {
  static ShaderTable table;
  return table;
}

const bool kLoaderRegistered = [] {
  // Returns the table's own shader and not a copy, so files naming the same shader share one
  // object. Aliases work here too, as the lookup goes through Find(). Malformed JSON throws from
  // parse itself.
  Resources::RegisterLoader(".shader.json", typeid(Shader), [](const AssetSource& src) -> std::shared_ptr<Asset> {
    nlohmann::json j = nlohmann::json::parse(src.bytes);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
      throw std::runtime_error("a shader file needs {\"name\": \"<built-in shader>\"}");
    auto s = Shader::Find(j["name"].get<std::string>());
    if (!s) throw std::runtime_error("no built-in shader named '" + j["name"].get<std::string>() + "'");
    return s;
  });
  return true;
}();

}  // namespace

Shader::Shader(Desc desc) : desc_(std::move(desc)) {
  SetName(desc_.name);
  // Ids are always worked out from the names, so a Desc passed to Register() need not fill them
  // in.
  for (auto& p : desc_.properties) p.id = PropertyToID(p.name);
}

// Real names win over aliases, and an alias is followed for one step: "Standard" leads to
// "Maw/Lit", but an alias pointing at another alias gives null. So does an unknown name.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& t = Table();
  auto it = t.byName.find(name);
  if (it != t.byName.end()) return it->second;
  auto a = t.aliases.find(name);
  if (a != t.aliases.end()) {
    it = t.byName.find(a->second);
    if (it != t.byName.end()) return it->second;
  }
  return nullptr;
}

// Takes effect for later lookups. Whoever already holds the replaced shader keeps that one, and
// the retired list keeps its address from being reused by a new shader.
std::shared_ptr<Shader> Shader::Register(Desc desc) {
  std::string name = desc.name;
  auto s = std::make_shared<Shader>(std::move(desc));
  auto& slot = Table().byName[name];
  if (slot) Table().retired.push_back(slot);
  slot = s;
  return s;
}

// The target is not checked here; if no shader has that name when Find() runs, the result is null.
void Shader::RegisterAlias(const std::string& alias, const std::string& target) { Table().aliases[alias] = target; }

// The same name gives the same id for the life of the process, and entries are not removed. Ids
// follow the order of first use, so they should not be saved to files.
int Shader::PropertyToID(const std::string& name) {
  auto& n = Names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  // Taken before the push, so the id equals the index the name is about to get.
  int id = static_cast<int>(n.names.size());
  n.names.push_back(name);
  n.ids.emplace(name, id);
  return id;
}

// Zero, negative and unassigned ids all give the entry in slot 0, so the lookup never reads out of
// range.
const std::string& Shader::IDToName(int id) {
  auto& n = Names();
  if (id <= 0 || static_cast<size_t>(id) >= n.names.size()) return n.names[0];
  return n.names[static_cast<size_t>(id)];
}

// The pointer refers into this shader's own property list, so it must not outlive the shader. Null
// means the shader does not declare the property.
const ShaderProperty* Shader::FindProperty(int id) const {
  for (const auto& p : desc_.properties)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace engine
