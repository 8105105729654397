// The web build's smoke program: proves in a real browser each built-in the game relies on, with the same link
// settings and page glue (maw_web_program, web/shell): a WebGL 2 context through the HTML5 API drawing with a
// GLSL ES 3.00 shader, the device pixel ratio, printf lines on the console (UTF-8 too), OpenAL output that the
// page's first tap starts, emscripten_fetch with progress, a file kept in IndexedDB across a reload, the site's
// data package and cut-down font, the C++ runtime (coroutines, exceptions, charconv) and the web-built libraries. Each check prints "smoke: NAME ok ..." or "smoke: NAME FAILED ..."; the run ends with the
// page's "exit N" line (0 when all passed). The browser test (web/test) drives it.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "CxxChecks.h"
#include "LibraryChecks.h"

extern "C" {
// web/lib/maw_web.js
void maw_web_resume_audio_on_gesture();
int maw_web_audio_running();
}

namespace {

constexpr const char* kBlob = "blob.bin";   // served beside the page; its size is the smoke's query "?blob=N"
constexpr const char* kCount = "/persist/count";

struct State {
  int failures = 0;
  int frames = 0;
  bool fetched = false;
  bool persisted = false;
  bool audioOk = false;
  int progressEvents = 0;
  int idbfsCount = 0;
  ALuint source = 0;
  int audioOffsetAtStart = -1;
  std::string hook;
} g;

void Report(const char* name, bool ok, const std::string& detail) {
  std::printf("smoke: %s %s%s%s\n", name, ok ? "ok" : "FAILED", detail.empty() ? "" : " ", detail.c_str());
  if (!ok) ++g.failures;
}

// "?blob=N" of the page's address, or -1.
long QueryBlobSize() {
  return EM_ASM_INT({
    var n = new URLSearchParams(location.search).get('blob');
    return n === null ? -1 : Number(n);
  });
}

GLuint Shader(GLenum type, const char* text) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  return ok ? s : 0;
}

// A WebGL 2 context on the page's canvas, sized in device pixels; a full-screen triangle drawn with a GLSL ES 3.00
// program must colour the centre pixel.
void CheckWebGl() {
  // The page keeps the drawing buffer at the canvas's on-page size in device pixels.
  double dpr = emscripten_get_device_pixel_ratio();
  double cssW = 0, cssH = 0;
  int w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  bool fitted = w == std::lround(cssW * dpr) && h == std::lround(cssH * dpr) && std::abs(w * 16 - h * 9) <= 16;
  Report("dpr", fitted, std::to_string(dpr) + ", canvas " + std::to_string(w) + "x" + std::to_string(h) +
                            " for " + std::to_string(cssW) + "x" + std::to_string(cssH) + " on the page");

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.alpha = false;
  attrs.antialias = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
  if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
    Report("webgl2", false, "no WebGL 2 context");
    return;
  }
  GLuint vs = Shader(GL_VERTEX_SHADER,
                     "#version 300 es\nvoid main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0,"
                     " gl_VertexID == 2 ? 3.0 : -1.0); gl_Position = vec4(p, 0.0, 1.0); }\n");
  GLuint fs = Shader(GL_FRAGMENT_SHADER,
                     "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
                     "void main() { colour = vec4(1.0, 0.5, 0.0, 1.0); }\n");
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  GLint linked = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &linked);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(prog);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  unsigned char px[4] = {0, 0, 0, 0};
  glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  bool drawn = vs && fs && linked && px[0] == 255 && px[1] >= 126 && px[1] <= 129 && px[2] == 0;
  Report("webgl2", drawn, std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", pixel " +
                              std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]));
}

// A one-second tone on a looping OpenAL source; it plays once the audio context runs.
void StartAudio() {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    Report("audio", false, "no OpenAL context");
    g.audioOk = true;
    return;
  }
  const int rate = 22050;
  std::vector<short> tone(rate);
  for (int i = 0; i < rate; ++i) tone[i] = static_cast<short>(3000 * std::sin(i * 2 * M_PI * 440 / rate));
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<ALsizei>(tone.size() * sizeof(short)), rate);
  alGenSources(1, &g.source);
  alSourcei(g.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(g.source, AL_LOOPING, AL_TRUE);
  alSourcePlay(g.source);
  maw_web_resume_audio_on_gesture();
  std::printf("smoke: audio %s, waiting for a tap\n", maw_web_audio_running() ? "running" : "suspended");
}

// Output has started when the context runs and the source's play position moves on.
void PollAudio() {
  if (g.audioOk || !maw_web_audio_running()) return;
  ALint offset = 0;
  alGetSourcei(g.source, AL_SAMPLE_OFFSET, &offset);
  if (g.audioOffsetAtStart < 0) {
    g.audioOffsetAtStart = offset;
  } else if (offset != g.audioOffsetAtStart) {
    g.audioOk = true;
    Report("audio", true, "running, playing");
  }
}

void FetchDone(emscripten_fetch_t* f) {
  long want = QueryBlobSize();
  bool ok = f->status == 200 && static_cast<long>(f->numBytes) == want && g.progressEvents > 0;
  Report("fetch", ok, std::to_string(f->numBytes) + " bytes, status " + std::to_string(f->status) + ", " +
                          std::to_string(g.progressEvents) + " progress events");
  emscripten_fetch_close(f);
  g.fetched = true;
}

void FetchProgress(emscripten_fetch_t* f) {
  if (f->totalBytes > 0 && f->dataOffset + f->numBytes <= f->totalBytes) ++g.progressEvents;
}

void StartFetch() {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = FetchDone;
  attr.onerror = FetchDone;
  attr.onprogress = FetchProgress;
  emscripten_fetch(&attr, kBlob);
}

// The count in IndexedDB goes up by one a run: read after the first sync, written, synced back.
extern "C" EMSCRIPTEN_KEEPALIVE void smoke_idbfs_loaded(int ok) {
  if (!ok) {
    Report("idbfs", false, "cannot read IndexedDB");
    g.persisted = true;
    return;
  }
  std::ifstream in(kCount);
  in >> g.idbfsCount;
  std::ofstream(kCount) << ++g.idbfsCount;
  EM_ASM({
    FS.syncfs(false, function(err) { Module.ccall('smoke_idbfs_saved', null, ['number'], [err ? 0 : 1]); });
  });
}

extern "C" EMSCRIPTEN_KEEPALIVE void smoke_idbfs_saved(int ok) {
  Report("idbfs", ok != 0, "count " + std::to_string(g.idbfsCount));
  g.persisted = true;
}

void StartIdbfs() {
  EM_ASM({
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    FS.syncfs(true, function(err) { Module.ccall('smoke_idbfs_loaded', null, ['number'], [err ? 0 : 1]); });
  });
}

// The site's data package is mounted before main(): the built-in content at MAW_ASSETS_DIR, and the font at both
// of its paths, cut down to the content's characters (those of "黑洞" in, a rare one out).
void CheckContent() {
  std::ifstream scenes("/assets/Scenes/build.json");
  std::ifstream fontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
  std::string font((std::istreambuf_iterator<char>(fontFile)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  const auto* bytes = reinterpret_cast<const unsigned char*>(font.data());
  bool readable = !font.empty() && stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0));
  bool cut = readable && stbtt_FindGlyphIndex(&info, 0x9ED1) && stbtt_FindGlyphIndex(&info, 0x6D1E) &&
             stbtt_FindGlyphIndex(&info, 'A') && !stbtt_FindGlyphIndex(&info, 0x9F98);
  Report("content", scenes.good() && cut, "font " + std::to_string(font.size()) + " bytes");
}

void Frame() {
  ++g.frames;
  PollAudio();
  if (!(g.fetched && g.persisted && g.audioOk)) return;
  std::printf("smoke: done, %d failed\n", g.failures);
  emscripten_cancel_main_loop();
  emscripten_force_exit(g.failures == 0 ? 0 : 1);
}

}  // namespace

// The page's hook (the browser test calls it through Module.ccall): "state" answers a JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* maw_web_hook(const char* name, const char*) {
  if (std::string(name) != "state") return "null";
  g.hook = "{\"frames\":" + std::to_string(g.frames) + ",\"audioRunning\":" +
           (maw_web_audio_running() ? "true" : "false") + ",\"idbfsCount\":" + std::to_string(g.idbfsCount) + "}";
  return g.hook.c_str();
}

int main() {
  std::printf("smoke: start\n");
  std::printf("smoke: printf ok 黑洞 UTF-8\n");
  CheckWebGl();
  CheckContent();
  std::string cxx = smoke::CxxFailure();
  Report("cxx", cxx.empty(), cxx.empty() ? "coroutines exceptions charconv" : cxx);
  std::string failure = smoke::LibraryFailure();
  Report("libs", failure.empty(), failure.empty() ? "crypto sqlite zlib zip bullet" : failure);
  StartAudio();
  StartFetch();
  StartIdbfs();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
