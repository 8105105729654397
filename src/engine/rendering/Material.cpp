/*
 * Holds a shader and the values set over its defaults, and builds materials from JSON. Value
 * setters go through Slot(), which finds or adds an entry in props_ and raises the version; number
 * reads try props_ first and then the shader's declared default. FromJson() feeds the same setters
 * and throws at the first bad entry. A loader registered during static initialisation connects it
 * to ".mat.json" resources.
 */
#include "engine/rendering/Material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"

namespace engine {

namespace {

std::shared_ptr<Shader> ShaderOrFallback(const std::string& name) {
  if (auto s = Shader::Find(name)) return s;
  Debug::LogWarning("Material: no shader named '" + name + "'; using Maw/Lit");
  return Shader::Find("Maw/Lit");
}

int ChooseMainColor(const Shader& s) {
  static const int color = Shader::PropertyToID("_Color");
  static const int mainColor = Shader::PropertyToID("_MainColor");
  // "_MainColor" wins only when the shader declares it without "_Color"; a shader with both or
  // neither uses "_Color".
  if (!s.FindProperty(color) && s.FindProperty(mainColor)) return mainColor;
  return color;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) {
  // Going through SetShader() also picks the main colour id to match the shader.
  SetShader(shader ? std::move(shader) : Shader::Find("Maw/Lit"));
  SetName("Material");
}

Material::Material(const std::string& shaderName) : Material(ShaderOrFallback(shaderName)) {}

// Textures are shared with the original, not duplicated. The version starts again at 1, and of the
// base asset's state only the name is carried over.
Material::Material(const Material& other)
    : Asset(),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      props_(other.props_),
      mainColorId_(other.mainColorId_) {
  SetName(other.name());
}

std::shared_ptr<Material> Material::Default() {
  // Built on the first call and then shared, so an edit to it shows on everything that uses it.
  static std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::Find("Maw/Lit"));
    mat->SetName("Default-Material");
    mat->SetPath("builtin:Default-Material");
    return mat;
  }();
  return m;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  // Null is ignored, which leaves the current shader in place.
  if (!shader) return;
  shader_ = std::move(shader);
  // The id depends on the shader. Values already set stay under their old ids, so a colour stored
  // as "_Color" is not moved when the new shader uses "_MainColor".
  mainColorId_ = ChooseMainColor(*shader_);
  Changed();
}

void Material::SetRenderQueue(int queue) {
  // All negative values collapse to -1, the mark for using the shader's queue; 0 is a real queue.
  renderQueue_ = queue < 0 ? -1 : queue;
  Changed();
}

bool Material::IsTransparent() const {
  if (shader_->blended() || renderQueue() > RenderQueue::AlphaTest + 50) return true;
  // The small tolerance lets an alpha of 0.9995 still count as opaque.
  return color().a < 0.999f;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

// The pointer is good only until Slot() adds an entry, since the vector may then reallocate.
Material::Property* Material::Find(int id) {
  for (auto& p : props_)
    if (p.id == id) return &p;
  return nullptr;
}

const Material::Property* Material::Find(int id) const {
  for (const auto& p : props_)
    if (p.id == id) return &p;
  return nullptr;
}

// Callers must write through the reference at once, before another property is added. The version
// is raised here, so they need not do it themselves.
Material::Property& Material::Slot(int id, ShaderPropertyType type) {
  Property* p = Find(id);
  if (!p) {
    props_.push_back(Property{id, type, {}, nullptr});
    p = &props_.back();
  }
  // Setting an existing id as another kind retypes the entry instead of adding a second one.
  p->type = type;
  Changed();
  return *p;
}

Vector4 Material::ReadValue(int id) const {
  if (const Property* p = Find(id)) return p->value;
  if (const ShaderProperty* d = shader_->FindProperty(id)) return d->defaultValue;
  return {};
}

bool Material::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }
bool Material::HasProperty(int id) const { return Find(id) || shader_->FindProperty(id); }

void Material::SetFloat(int id, float v) { Slot(id, ShaderPropertyType::Float).value = {v, 0, 0, 0}; }
float Material::GetFloat(int id) const { return ReadValue(id).x; }

void Material::SetColor(int id, Color c) { Slot(id, ShaderPropertyType::Color).value = c.ToVector4(); }
Color Material::GetColor(int id) const {
  Vector4 v = ReadValue(id);
  // A zero-filled vector could be a real colour, so a property neither set nor declared is tested
  // for separately.
  if (!Find(id) && !shader_->FindProperty(id)) return Color::clear();
  return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(int id, Vector4 v) { Slot(id, ShaderPropertyType::Vector).value = v; }
Vector4 Material::GetVector(int id) const { return ReadValue(id); }

void Material::SetTexture(int id, std::shared_ptr<Texture2D> t) {
  Slot(id, ShaderPropertyType::Texture).texture = std::move(t);
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
  // Only textures set on this material are found; a shader's declared default is not consulted.
  const Property* p = Find(id);
  return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
  Vector4 st = GetVector(name + "_ST");
  // With nothing set or declared, scale must start at 1 or setting an offset would lose the
  // tiling. Offset (0.5, 0) on a new material stores (1, 1, 0.5, 0).
  if (!HasProperty(name + "_ST")) st = {1, 1, 0, 0};
  SetVector(name + "_ST", {st.x, st.y, offset.x, offset.y});
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
  Vector4 st = GetVector(name + "_ST");
  if (!HasProperty(name + "_ST")) st = {1, 1, 0, 0};
  // Keeps the offset half: scale (2, 2) over (1, 1, 0.5, 0) gives (2, 2, 0.5, 0).
  SetVector(name + "_ST", {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  if (!HasProperty(name + "_ST")) return {0, 0};
  Vector4 st = GetVector(name + "_ST");
  return {st.z, st.w};
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  if (!HasProperty(name + "_ST")) return {1, 1};
  Vector4 st = GetVector(name + "_ST");
  return {st.x, st.y};
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Replaces the whole list, so values set only here are lost; the shader and render queue stay as
  // they were.
  props_ = other.props_;
  Changed();
}

// ---- files ----

namespace {

using nlohmann::json;

Vector4 ReadNumbers(const json& j, const std::string& what) {
  if (j.is_number()) return {j.get<float>(), 0, 0, 0};
  // The upper limit also protects the four-element array filled below. Short lists are padded with
  // zeros: [1, 2] gives (1, 2, 0, 0).
  if (!j.is_array() || j.size() < 1 || j.size() > 4) throw std::runtime_error(what + ": expected 1 to 4 numbers");
  float f[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw std::runtime_error(what + ": expected numbers");
    f[i] = j[i].get<float>();
  }
  return {f[0], f[1], f[2], f[3]};
}

Color ReadColor(const json& j, const std::string& what) {
  if (j.is_string()) {
    Color c;
    if (!Color::TryParseHtml(j.get<std::string>().c_str(), c)) throw std::runtime_error(what + ": bad colour");
    return c;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw std::runtime_error(what + ": expected [r, g, b, a]");
  Vector4 v = ReadNumbers(j, what);
  // ReadNumbers() pads a missing fourth number with 0, which would be invisible, so three numbers
  // get alpha 1: [0, 1, 0] is opaque green.
  return {v.x, v.y, v.z, j.size() == 4 ? v.w : 1.0f};
}

const json& Section(const json& root, const char* key) {
  // Static because a reference to it is returned; a missing section then simply loops zero times.
  static const json empty = json::object();
  if (!root.contains(key)) return empty;
  const json& s = root[key];
  if (!s.is_object()) throw std::runtime_error(std::string("\"") + key + "\" must be an object");
  return s;
}

std::shared_ptr<Texture2D> ReadTexture(const json& j, const std::string& what, const AssetSource* src) {
  // An explicit null is accepted and stores an empty texture entry.
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
    throw std::runtime_error(what + ": expected {\"asset\": path}");
  std::string path = j["asset"].get<std::string>();
  // The source's own resolver comes first when there is one; otherwise the path goes to the
  // general resource lookup.
  std::shared_ptr<Asset> a = src && src->resolve ? src->resolve(path, typeid(Texture2D))
                                                 : Resources::Load(path, typeid(Texture2D));
  auto tex = std::dynamic_pointer_cast<Texture2D>(a);
  // The cast gives null both for a failed load and for an asset of another type, so one check
  // covers both.
  if (!tex) throw std::runtime_error(what + ": no texture at '" + path + "'");
  return tex;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const std::string& text, const AssetSource* src) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Rethrown because the parser's exceptions are not std::runtime_error, the type callers are
    // told to expect.
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) throw std::runtime_error("a material file is a JSON object");
  std::string shaderName = "Maw/Lit";
  if (root.contains("shader")) {
    if (!root["shader"].is_string()) throw std::runtime_error("\"shader\" must be a name");
    shaderName = root["shader"].get<std::string>();
  }
  auto mat = std::make_shared<Material>(shaderName);
  if (root.contains("renderQueue")) {
    if (!root["renderQueue"].is_number_integer()) throw std::runtime_error("\"renderQueue\" must be a whole number");
    mat->SetRenderQueue(root["renderQueue"].get<int>());
  }
  // Sections are applied in a fixed order, so a name used in two of them ends with the type of the
  // later one: floats, colors, vectors, then textures.
  for (auto& [k, v] : Section(root, "floats").items()) {
    if (!v.is_number()) throw std::runtime_error("float \"" + k + "\" must be a number");
    mat->SetFloat(k, v.get<float>());
  }
  for (auto& [k, v] : Section(root, "colors").items()) mat->SetColor(k, ReadColor(v, "colour \"" + k + "\""));
  for (auto& [k, v] : Section(root, "vectors").items()) mat->SetVector(k, ReadNumbers(v, "vector \"" + k + "\""));
  for (auto& [k, v] : Section(root, "textures").items()) mat->SetTexture(k, ReadTexture(v, "texture \"" + k + "\"", src));
  return mat;
}

namespace {
// The value is unused; initialising it is what runs the registration.
const bool kLoaderRegistered = [] {
  Resources::RegisterLoader(".mat.json", typeid(Material), [](const AssetSource& src) -> std::shared_ptr<Asset> {
    // Passing the source on lets the material's texture paths use its resolver.
    return Material::FromJson(src.bytes, &src);
  });
  return true;
}();
}  // namespace

}  // namespace engine
