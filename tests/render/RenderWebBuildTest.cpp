/*
 * Checks from a desktop run that the renderer still works for the web target. One test builds each
 * named shader program twice on the same GL driver, once per GLSL dialect, and compares what the
 * two programs expose. The other hands the render sources to em++ for a syntax-only pass, using a
 * scratch folder that it fills before the compile and removes afterwards; it skips when em++
 * cannot be found.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "render/GlProgram.h"
#include "render/GpuResources.h"
#include "render/ProgramLibrary.h"
#include "render/ShaderSources.h"

namespace {

namespace fs = std::filesystem;

// The material uniforms of a program as (property, GL type) pairs.
std::set<std::pair<int, unsigned>> Uniforms(const render::GlProgram& p) {
  // A set ignores order and repeats, so programs that list the same uniforms in a different order
  // compare equal, while a changed GL type for one property still shows.
  std::set<std::pair<int, unsigned>> out;
  for (const auto& u : p.materialUniforms()) out.insert({u.propertyId, u.glType});
  return out;
}

TEST(ShaderDialects, EveryProgramBuildsAsGlslEsWithTheSameUniformsAsOnTheDesktop) {
  MAW_REQUIRE_WINDOW(player);
  (void)player;
  // A desktop context accepts ES 3.00 shaders only with this extension; without the skip, a driver
  // limit would look like a broken shader.
  if (!GLEW_ARB_ES3_compatibility) GTEST_SKIP() << "this GL driver cannot compile GLSL ES 3.00";
  // Declared before the two libraries that use it, so it is destroyed after them.
  render::GpuResources gpu;
  render::ProgramLibrary desktop(gpu, render::GlFlavour::Core33), browser(gpu, render::GlFlavour::Es30);
  for (const std::string& name : render::ShaderNames()) {
    render::GlProgram* a = desktop.ForName(name);
    render::GlProgram* b = browser.ForName(name);
    // The name is compared too, so a library that answers with some other program does not count
    // as a successful build.
    ASSERT_TRUE(a && a->name() == name) << name << " (GLSL 3.30)";
    ASSERT_TRUE(b && b->name() == name) << name << " does not build as GLSL ES 3.00";
    EXPECT_EQ(Uniforms(*a), Uniforms(*b)) << name;
    EXPECT_EQ(a->samplerCount(), b->samplerCount()) << name;
    const auto &fa = a->fixed(), &fb = b->fixed();
    // The two values may differ between programs, so only their presence is compared: GL reports
    // an absent uniform as location -1.
    EXPECT_EQ(fa.model >= 0, fb.model >= 0) << name;
    EXPECT_EQ(fa.lightCount >= 0, fb.lightCount >= 0) << name;
    EXPECT_EQ(fa.fogMode >= 0, fb.fogMode >= 0) << name;
    EXPECT_EQ(fa.localUV >= 0, fb.localUV >= 0) << name;
  }
}

// Returns the first executable match in PATH order, or an empty string when there is none. Empty
// PATH entries are skipped.
std::string FindOnPath(const std::string& exe) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + exe).c_str(), X_OK) == 0) return dir + "/" + exe;
  return "";
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The browser back end is only built for the web: this checks, on every desktop run where emscripten is
// installed, that it and the shared renderer still compile there (GL calls only GLES 3.0 has, its headers).
TEST(WebBuild, TheSharedRendererAndTheBrowserBackEndCompileWithEmscripten) {
  std::string emxx = FindOnPath("em++");
  if (emxx.empty()) GTEST_SKIP() << "emscripten (em++) is not installed";
  fs::path src = fs::path(MAW_SOURCE_DIR) / "src";
  fs::path scratch = fs::temp_directory_path() / ("maw-websyntax-" + std::to_string(std::random_device{}()));
  fs::create_directories(scratch / "include");
  // Header-only libraries come from copies: the desktop's include folder would bring its own C library.
  if (fs::exists("/usr/include/nlohmann"))
    fs::copy("/usr/include/nlohmann", scratch / "include/nlohmann", fs::copy_options::recursive);
  for (const char* h : {"stb_truetype.h", "stb_vorbis.h", "stb_image_write.h"})
    if (fs::exists(fs::path("/usr/include/stb") / h)) fs::copy_file(fs::path("/usr/include/stb") / h, scratch / "include" / h);
  // The copied headers come in through -isystem so that warnings inside them do not trip the
  // -Werror used below.
  std::string base = Quote(emxx) + " -std=c++20 -fsyntax-only -I" + Quote(src.string()) + " -isystem " +
                     Quote((scratch / "include").string());
  // Older emscripten releases keep the coroutine library under std::experimental; the engine's headers need
  // the standard one.
  { std::ofstream(scratch / "probe.cpp") << "#include <coroutine>\n"; }
  // The probe's stream is a temporary, closed at the end of its statement, so the file is complete
  // before em++ opens it. Errors are discarded because a failure here only selects the shim.
  if (std::system((base + " " + Quote((scratch / "probe.cpp").string()) + " 2>/dev/null").c_str()) != 0) {
    // This folder is already on the include path in base, so the main compile picks up the shim
    // with no change to its command.
    std::ofstream(scratch / "include/coroutine")
        << "#pragma once\n#include <experimental/coroutine>\nnamespace std {\nusing std::experimental::coroutine_handle;\n"
           "using std::experimental::coroutine_traits;\nusing std::experimental::noop_coroutine;\n"
           "using std::experimental::suspend_always;\nusing std::experimental::suspend_never;\n}\n";
  }
  std::string files;
  int count = 0;
  // directory_iterator does not descend into subfolders, so the web folder is named separately.
  for (const fs::path& dir : {src / "render", src / "render/web"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".cpp") files += " " + Quote(e.path().string()), ++count;
  fs::path log = scratch / "log.txt";
  int rc = std::system((base + " -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers" + files + " > " +
                        Quote(log.string()) + " 2>&1")
                           .c_str());
  std::stringstream out;
  out << std::ifstream(log).rdbuf();
  // Stops a moved source folder from quietly shrinking the check: at least 21 files must have been
  // found.
  EXPECT_GT(count, 20);
  EXPECT_EQ(rc, 0) << out.str();
  std::error_code ec;
  // The error_code overload does not throw, so a failed clean-up cannot fail the test.
  fs::remove_all(scratch, ec);
}

}  // namespace
