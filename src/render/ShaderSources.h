#pragma once
#include <string>

namespace render {

struct ShaderSource {
  const char* vertex;
  const char* fragment;
};

// GLSL (3.30 core) for a shader name; the lit program for names the back end has no program of its own for.
ShaderSource SourceFor(const std::string& shaderName);
bool HasSource(const std::string& shaderName);

}  // namespace render
