#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Asset.h"

namespace engine {

class Texture2D;

// A shader plus values for its named properties. Properties the shader declares read their defaults until set;
// properties it does not declare can still be set and read (the back end passes every one to the program as
// `uniform float _Name` / `uniform vec4 _Name` / `uniform sampler2D _Name`). version() changes on every edit.
// Material files (".mat.json"):
//   {"shader": "Maw/Ring", "renderQueue": 3000,
//    "floats": {"_Angle": 90}, "colors": {"_MainColor": [0, 1, 0, 1]}, "vectors": {"_Tiling": [1, 1, 0, 0]},
//    "textures": {"_MainTex": {"asset": "Textures/ring"}}}
// An unknown shader name falls back to "Maw/Lit" with a warning, so the content still shows.
class Material final : public Asset {
 public:
  struct Property {
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;
    std::shared_ptr<Texture2D> texture;
  };

  explicit Material(std::shared_ptr<Shader> shader);
  explicit Material(const std::string& shaderName);
  // A copy with the same shader and values (renderer instances start this way).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // The shared white "Maw/Lit" material new renderers start with.
  static std::shared_ptr<Material> Default();
  // Parses a material file; throws std::runtime_error with the reason.
  static std::shared_ptr<Material> FromJson(const std::string& text, const AssetSource* source = nullptr);

  const char* typeName() const override { return "Material"; }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  // The shader's queue unless set (-1 goes back to the shader's).
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  void SetRenderQueue(int queue);
  // Drawn blended: a blended shader, a transparent queue, or a main colour whose alpha is below 1 (faded).
  bool IsTransparent() const;

  bool HasProperty(const std::string& name) const;
  bool HasProperty(int id) const;

  void SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }

  void SetColor(const std::string& name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c);
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;

  void SetVector(const std::string& name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vector4 v);
  Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;

  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { SetTexture(Shader::PropertyToID(name), t); }
  void SetTexture(int id, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
  std::shared_ptr<Texture2D> GetTexture(int id) const;
  // Tiling and offset of a texture, kept as the vector "<name>_ST" (scale x, y, offset x, y).
  void SetTextureOffset(const std::string& name, Vector2 offset);
  void SetTextureScale(const std::string& name, Vector2 scale);
  Vector2 GetTextureOffset(const std::string& name) const;
  Vector2 GetTextureScale(const std::string& name) const;

  // The main colour: "_Color", or "_MainColor" for shaders that declare that instead.
  Color color() const { return GetColor(mainColorId_); }
  void SetColor(Color c) { SetColor(mainColorId_, c); }
  int mainColorId() const { return mainColorId_; }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(MainTexId(), std::move(t)); }

  void CopyPropertiesFromMaterial(const Material& other);

  // Values set on this material (not the shader defaults it has not overridden).
  const std::vector<Property>& properties() const { return props_; }
  uint32_t version() const { return version_; }

  static int MainTexId();

 private:
  Property* Find(int id);
  const Property* Find(int id) const;
  Property& Slot(int id, ShaderPropertyType type);
  Vector4 ReadValue(int id) const;
  void Changed() { ++version_; }

  std::shared_ptr<Shader> shader_;
  int renderQueue_ = -1;
  std::vector<Property> props_;
  uint32_t version_ = 1;
  int mainColorId_ = 0;
};

}  // namespace engine
