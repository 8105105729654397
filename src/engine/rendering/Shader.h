#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

// Queues as drawing order: opaque geometry first, blended geometry after it, back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderProperty {
  std::string name;
  int id = 0;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;  // floats in x; colours as r, g, b, a
};

// A named way of drawing that materials refer to. The engine knows the declared properties (with their defaults)
// and the render queue; the drawing back end owns the program for each name. Built in:
//   "Maw/Unlit"        _Color, _MainTex
//   "Maw/Lit"          _Color, _MainTex; diffuse + ambient, fog when on
//   "Maw/Transparent"  as Lit, blended (faded materials)
//   "Maw/Ring"         _MainColor, _Angle (degrees filled clockwise from 12 o'clock), _InnerRadius (0..0.5 of
//                      the quad, 0 for a disc), _BackColor (the unfilled part), _MainTex
//   "UI/Default"       _Color, _MainTex (UI graphics)
//   "UI/FlowLight"     a light band sweeping over a UI image
// Shader files (".shader.json", {"name": "Maw/Lit"}) load as the built-in of that name.
class Shader final : public Asset {
 public:
  struct Desc {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    bool blended = false;  // alpha blended, drawn in the transparent pass
    bool lit = false;
    bool twoSided = false;
    std::vector<ShaderProperty> properties;
  };

  // Null when no shader has this name (aliases such as "Standard" resolve to built-ins).
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Adds (or replaces) a shader; the back end must know how to draw its name.
  static std::shared_ptr<Shader> Register(Desc desc);
  static void RegisterAlias(const std::string& alias, const std::string& target);

  // Stable small ids for property names, shared by every shader and material.
  static int PropertyToID(const std::string& name);
  static const std::string& IDToName(int id);

  const char* typeName() const override { return "Shader"; }
  int renderQueue() const { return desc_.renderQueue; }
  bool blended() const { return desc_.blended; }
  bool lit() const { return desc_.lit; }
  bool twoSided() const { return desc_.twoSided; }
  const std::vector<ShaderProperty>& properties() const { return desc_.properties; }
  const ShaderProperty* FindProperty(int id) const;
  bool HasProperty(const std::string& name) const { return FindProperty(PropertyToID(name)) != nullptr; }

  explicit Shader(Desc desc);

 private:
  Desc desc_;
};

}  // namespace engine
