/*
 * Compiles and links a shader pair, then asks the driver which uniforms survived. Build calls
 * Reflect after a successful link, which sorts uniforms by a leading underscore into material ones
 * and fixed ones, and caches the fixed locations for drawing. These calls, like the destructor,
 * need the GL context to be current.
 */
#include "render/GlProgram.h"

#include "render/Gl.h"

#include "engine/rendering/Shader.h"

namespace render {

namespace {
// The stage's text after the dialect's prefix (version and precision lines).
unsigned Compile(GLenum type, const char* prefix, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  // The prefix must come first because GLSL allows only comments and white space before #version.
  const char* parts[2] = {prefix, src};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    // 0 is never a valid shader name, so Build uses it as the failure mark.
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* prefix, const char* vs, const char* fs,
                      std::string& error) {
  name_ = name;
  GLuint v = Compile(GL_VERTEX_SHADER, prefix, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, prefix, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  // Attribute locations take effect at link time, so they are bound before glLinkProgram. Vertex
  // data must use the same slots 0 to 3.
  glBindAttribLocation(id_, 0, "aPos");
  glBindAttribLocation(id_, 1, "aNormal");
  glBindAttribLocation(id_, 2, "aUV");
  glBindAttribLocation(id_, 3, "aColor");
  glLinkProgram(id_);
  // The shaders are still attached, so GL only marks them here and frees them with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = name + ": link: " + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  Reflect();
  return true;
}

void GlProgram::Reflect() {
  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i writes to the program in use, so it must be current while sampler units are
  // assigned.
  glUseProgram(id_);
  for (GLint i = 0; i < count; ++i) {
    char buf[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
    std::string n(buf, static_cast<size_t>(len));
    // GL reports an array as "uLightDir[0]"; the suffix is dropped so lookups use the plain name.
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    GLint loc = glGetUniformLocation(id_, n.c_str());
    // Members of uniform blocks and built-in uniforms are active but have no location.
    if (loc < 0) continue;
    if (!n.empty() && n[0] == '_') {
      MaterialUniform mu{engine::Shader::PropertyToID(n), loc, type, -1,
                         n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0};
      if (type == GL_SAMPLER_2D) {
        // Units are handed out from 0 in the order GL lists the samplers. The program remembers
        // them, so drawing only has to bind each texture to its unit.
        mu.textureUnit = samplers_++;
        glUniform1i(loc, mu.textureUnit);
      }
      material_.push_back(mu);
    } else {
      fixed_[n] = loc;
    }
  }
  glUseProgram(0);
  // Looked up once here so that drawing reads plain ints instead of hashing names.
  Fixed& f = fixedLoc_;
  f.model = Uniform("uModel");
  f.view = Uniform("uView");
  f.proj = Uniform("uProj");
  f.normalMat = Uniform("uNormalMat");
  f.ambient = Uniform("uAmbient");
  f.lightCount = Uniform("uLightCount");
  f.lightDir = Uniform("uLightDir");
  f.lightColor = Uniform("uLightColor");
  f.pointCount = Uniform("uPointCount");
  f.pointPos = Uniform("uPointPos");
  f.pointColor = Uniform("uPointColor");
  f.pointRange = Uniform("uPointRange");
  f.fogMode = Uniform("uFogMode");
  f.fogColor = Uniform("uFogColor");
  f.fogParams = Uniform("uFogParams");
  f.localUV = Uniform("uLocalUV");
  f.time = Uniform("uTime");
}

int GlProgram::Uniform(const char* name) const {
  auto it = fixed_.find(name);
  return it == fixed_.end() ? -1 : it->second;
}

}  // namespace render
