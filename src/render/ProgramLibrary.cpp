/*
 * Builds GL programs by shader name, remembers failures as well as successes, and feeds material
 * values to their uniforms. For adds a cache by shader address on top of the one by name; its raw
 * pointers hold because programs_ owns the programs and drops none while the library lives.
 */
#include "render/ProgramLibrary.h"

#include "render/Gl.h"

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Texture2D.h"
#include "render/GpuResources.h"
#include "render/ShaderSources.h"

namespace render {

GlProgram* ProgramLibrary::ForName(const std::string& name) {
  auto it = programs_.find(name);
  if (it != programs_.end()) return it->second.get();
  auto prog = std::make_unique<GlProgram>();
  if (!HasSource(name)) engine::Debug::LogWarning("Renderer: no program for shader '" + name + "'; drawing it lit");
  ShaderSource src = SourceFor(name);
  std::string error;
  GlProgram* out = nullptr;
  if (prog->Build(name, ShaderPrefix(flavour_), src.vertex, src.fragment, error)) {
    out = prog.get();
    programs_[name] = std::move(prog);
  } else {
    engine::Debug::LogError("Renderer: shader '" + name + "' does not build: " + error);
    // The stored null keeps a broken shader from being rebuilt and logged at each lookup. The name
    // check below ends the recursion when the lit program itself fails.
    programs_[name] = nullptr;
    if (name != "Maw/Lit") out = ForName("Maw/Lit");
  }
  return out;
}

GlProgram* ProgramLibrary::For(const engine::Shader& shader) {
  auto it = byShader_.find(&shader);
  if (it != byShader_.end()) return it->second;
  GlProgram* p = ForName(shader.name());
  // Needed when another shader shares a name that already failed: ForName then returns the stored
  // null without its own fallback.
  if (!p) p = ForName("Maw/Lit");
  byShader_[&shader] = p;
  return p;
}

void ProgramLibrary::BindMaterial(const GlProgram& program, const engine::Material& m) {
  for (const auto& u : program.materialUniforms()) {
    switch (u.glType) {
      case GL_FLOAT: glUniform1f(u.location, m.GetFloat(u.propertyId)); break;
      case GL_INT: glUniform1i(u.location, static_cast<int>(m.GetFloat(u.propertyId))); break;
      case GL_FLOAT_VEC2: {
        engine::Vector4 v = m.GetVector(u.propertyId);
        glUniform2f(u.location, v.x, v.y);
        break;
      }
      case GL_FLOAT_VEC3: {
        engine::Vector4 v = m.GetVector(u.propertyId);
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
      }
      case GL_FLOAT_VEC4: {
        engine::Vector4 v = m.GetVector(u.propertyId);
        // Scale 1 and offset 0 leave the uvs unchanged when the material sets no tiling.
        if (u.isTilingOffset && !m.HasProperty(u.propertyId)) v = {1, 1, 0, 0};
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_SAMPLER_2D: {
        auto tex = m.GetTexture(u.propertyId);
        // The unit is selected before gpu_.Texture runs, because an upload in there binds the
        // texture to whichever unit is active.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
        glBindTexture(GL_TEXTURE_2D, gpu_.Texture(tex.get()));
        break;
      }
      default: break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
