/*
 * Runs Dear ImGui over an SDL window and its GL context, creating it on first need. Within a frame
 * EnsureFrame opens the GUI, EndFrame turns it into draw data and DrawPending renders that data
 * once. Flags track these stages, and Shutdown sets closed_ for good, so ImGui cannot start again
 * afterwards.
 */
#include "render/desktop/DebugGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "engine/resources/Font.h"

namespace render {

DebugGuiLayer::DebugGuiLayer(SDL_Window* window, void* glContext) : window_(window), glContext_(glContext) {}

DebugGuiLayer::~DebugGuiLayer() { Shutdown(); }

void DebugGuiLayer::Shutdown() {
  // Set before the early return, so a layer that never started cannot start later either.
  closed_ = true;
  if (!started_) return;
  started_ = false;
  // An open frame is ended without producing draw data. The two back ends then go before the
  // context they are attached to.
  if (inFrame_) ImGui::EndFrame();
  inFrame_ = pending_ = false;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void DebugGuiLayer::Start() {
  started_ = true;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  ImGui::StyleColorsDark();
  // Debug texts are often Chinese: the CJK font with the common ideographs.
  const std::string& path = engine::Font::DefaultFilePath();
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    ImFontConfig cfg;
    cfg.FontNo = 0;
    io.Fonts->AddFontFromFileTTF(path.c_str(), 18.0f, &cfg, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
  }
  ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

bool DebugGuiLayer::HandleEvent(const SDL_Event& e) {
  if (!started_ || closed_) return false;
  // ImGui is fed every event, even those the game gets as well; the result only tells whether the
  // game should leave it alone.
  ImGui_ImplSDL2_ProcessEvent(&e);
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void DebugGuiLayer::EnsureFrame() {
  if (inFrame_ || closed_) return;
  if (!started_) Start();
  // The back ends go first because ImGui::NewFrame uses the display size and timing they set.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  inFrame_ = true;
  pending_ = false;
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##maw-root", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
  // Begin has already read the border size, so later windows keep their own.
  ImGui::PopStyleVar();
}

void DebugGuiLayer::EndFrame() {
  if (!inFrame_) return;
  ImGui::End();
  ImGui::Render();
  inFrame_ = false;
  pending_ = true;
}

void DebugGuiLayer::DrawPending() {
  // A frame left open is closed here; clearing pending_ below stops the same data being drawn
  // twice.
  if (inFrame_) EndFrame();
  if (!pending_) return;
  pending_ = false;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render
