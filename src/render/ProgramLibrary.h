#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/GlProgram.h"
#include "render/ShaderSources.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace render {

class GpuResources;

// One GL program per shader name (built on first use), and the binding of a material's properties to the
// program's uniforms: floats to `uniform float _Name`, colours and vectors to vec4, textures to sampler2D
// (white when unset).
class ProgramLibrary {
 public:
  ProgramLibrary(GpuResources& gpu, GlFlavour flavour) : gpu_(gpu), flavour_(flavour) {}

  // The program for the shader; the lit program when its own does not build. Null only if nothing builds.
  GlProgram* For(const engine::Shader& shader);
  GlProgram* ForName(const std::string& shaderName);
  // Sets the material's uniforms and binds its textures (the program must be in use).
  void BindMaterial(const GlProgram& program, const engine::Material& material);

 private:
  GpuResources& gpu_;
  GlFlavour flavour_;
  std::map<std::string, std::unique_ptr<GlProgram>> programs_;
  std::unordered_map<const engine::Shader*, GlProgram*> byShader_;  // shaders live as long as the process
};

}  // namespace render
