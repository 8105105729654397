#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Renderer;
class Light;

// The enabled renderers and lights of one engine, kept as flat lists so a drawing back end walks them without
// visiting the whole scene tree. Renderers and lights enter on OnEnable and leave on OnDisable.
class RenderRegistry final : public EngineSystem {
 public:
  // The registry of the current engine (made on first use).
  static RenderRegistry& Get();
  // Null when the current engine has none yet (or there is no engine).
  static RenderRegistry* Find();

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Light* l);
  void Remove(Light* l);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
};

}  // namespace engine
