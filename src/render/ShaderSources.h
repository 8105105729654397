#pragma once
#include <string>
#include <vector>

namespace render {

// The GLSL dialect programs are built in: desktop GL 3.3 core, or GLSL ES 3.00 (WebGL 2, GLES 3.0).
enum class GlFlavour { Core33, Es30 };

struct ShaderSource {
  const char* vertex;
  const char* fragment;
};

// The lines every stage starts with in a dialect: its version line, and for ES the default float precision.
const char* ShaderPrefix(GlFlavour flavour);
// The stages (without their prefix) for a shader name; the lit program for names the back end has no program
// of its own for.
ShaderSource SourceFor(const std::string& shaderName);
bool HasSource(const std::string& shaderName);
// Every shader name with a program of its own.
std::vector<std::string> ShaderNames();

}  // namespace render
