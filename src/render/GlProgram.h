#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

// A linked GL program and what the renderer needs to feed it: the locations of its fixed uniforms (u...) and
// the list of material uniforms (names starting with '_') with their GL types and texture units.
class GlProgram {
 public:
  struct MaterialUniform {
    int propertyId;  // engine::Shader::PropertyToID(name)
    int location;
    unsigned glType;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
    int textureUnit;  // samplers only
    bool isTilingOffset;  // "<tex>_ST": defaults to (1, 1, 0, 0)
  };

  // Locations of the uniforms the renderer sets itself (-1 when unused).
  struct Fixed {
    int model = -1, view = -1, proj = -1, normalMat = -1;
    int ambient = -1, lightCount = -1, lightDir = -1, lightColor = -1;
    int pointCount = -1, pointPos = -1, pointColor = -1, pointRange = -1;
    int fogMode = -1, fogColor = -1, fogParams = -1;
    int localUV = -1, time = -1;
  };

  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles both stages, each after `prefix` (the dialect's version and precision lines), and links them.
  bool Build(const std::string& name, const char* prefix, const char* vertexSource, const char* fragmentSource,
             std::string& error);
  unsigned id() const { return id_; }
  const std::string& name() const { return name_; }
  int Uniform(const char* name) const;  // -1 when the program does not use it
  const std::vector<MaterialUniform>& materialUniforms() const { return material_; }
  int samplerCount() const { return samplers_; }
  const Fixed& fixed() const { return fixedLoc_; }

 private:
  void Reflect();

  unsigned id_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> fixed_;
  std::vector<MaterialUniform> material_;
  int samplers_ = 0;
  Fixed fixedLoc_;
};

}  // namespace render
