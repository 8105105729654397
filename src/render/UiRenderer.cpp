/*
 * Turns a batch of UI graphics into one vertex and index stream and draws it in as few calls as
 * order allows. Each graphic's geometry is built in its own local space and cached by instance ID,
 * so moving, tinting or clipping it needs no rebuild. Append brings the cached vertices to world
 * space and starts a new draw only where texture, clip or material changes; DrawBatch then uploads
 * everything once and issues the draws in order. EndFrame must follow the last batch of a frame,
 * as it drops the cache entries no batch used.
 */
#include "render/UiRenderer.h"

#include "render/Gl.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMesh.h"
#include "render/GlProgram.h"
#include "render/GlyphCache.h"
#include "render/ProgramLibrary.h"

namespace render {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The local rectangle position travels in the normal, which flat UI geometry has no other use for;
// the vertex stage passes it on as vLocal.
GpuVertex MakeVertex(Vector3 p, Vector2 uv, engine::Color c, Vector2 local) {
  GpuVertex v;
  v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
  v.normal[0] = local.x, v.normal[1] = local.y, v.normal[2] = 0;
  v.uv[0] = uv.x, v.uv[1] = uv.y;
  v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
  return v;
}

// Maps a point to 0..1 inside the rectangle: x 0 in one that starts at -50 and is 100 wide gives
// 0.5. A side of zero length gives 0 instead of dividing by it.
Vector2 LocalUv(Vector3 p, const engine::Rect& r) {
  return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f};
}

// Screen pixels (bottom-left origin) of a point, through view-projection and the viewport.
Vector2 ToScreen(const Matrix4x4& viewProj, const engine::Rect& vp, Vector3 world) {
  Vector4 c = viewProj * Vector4{world, 1.0f};
  // Keeps a point in the camera's plane from dividing by zero. After the division -1..1 spans the
  // viewport: 0 in a viewport 800 wide starting at 0 lands on 400.
  float w = std::fabs(c.w) > 1e-9f ? c.w : 1e-9f;
  return {vp.x + (c.x / w * 0.5f + 0.5f) * vp.width, vp.y + (c.y / w * 0.5f + 0.5f) * vp.height};
}

// Only images and raw images bring a texture; other graphics sample plain white, so their vertex
// colours show unchanged.
unsigned TextureOf(const engine::Graphic& g, GpuResources& gpu) {
  if (auto* img = dynamic_cast<const engine::Image*>(&g)) {
    const auto& s = img->overrideSprite();
    return gpu.Texture(s ? s->texture().get() : nullptr);
  }
  if (auto* raw = dynamic_cast<const engine::RawImage*>(&g)) return gpu.Texture(raw->texture().get());
  return gpu.whiteTexture();
}

}  // namespace

UiRenderer::UiRenderer(GpuResources& gpu, ProgramLibrary& programs, std::shared_ptr<GlyphCache> glyphs)
    : gpu_(gpu), programs_(programs), glyphs_(std::move(glyphs)), stream_(std::make_unique<StreamBuffer>()) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::BuildGraphic(const engine::Graphic& g, Cached& c) {
  engine::UiMesh mesh;
  // The mesh stays in the graphic's local units; only a new graphic version makes DrawBatch build
  // it again.
  g.BuildMesh(mesh);
  engine::Rect r = g.rectTransform() ? g.rectTransform()->rect() : engine::Rect{};
  c.vertices.clear();
  c.indices.clear();
  c.vertices.reserve(mesh.vertices.size());
  for (const auto& v : mesh.vertices) c.vertices.push_back(MakeVertex(v.position, v.uv, v.color, LocalUv(v.position, r)));
  for (uint32_t i : mesh.indices)
    if (i < mesh.vertices.size()) c.indices.push_back(i);
  // Append walks whole triangles, so a leftover is cut off: 8 indices become 6.
  c.indices.resize(c.indices.size() - c.indices.size() % 3);
}

// Glyph quads of a text in its local units, rasterised at the pixel size it shows at.
void UiRenderer::BuildText(const engine::Text& t, float ppu, Cached& c) {
  // Cleared before the early return, so a text without a rectangle or glyph cache ends up empty
  // and DrawBatch skips it.
  c.vertices.clear();
  c.indices.clear();
  c.quadTextures.clear();
  const engine::RectTransform* rt = t.rectTransform();
  if (!rt || !glyphs_) return;
  engine::Rect r = rt->rect();
  const auto& runs = t.runs();
  const auto& layout = t.layout();
  for (const auto& line : layout.lines) {
    // Line metrics come from the face at layout size, not at the size on screen, so the baseline
    // does not shift as the text is zoomed.
    const GlyphCache::Face* lineFace = glyphs_->GetFace(t.font().get(), line.fontSize, false, false);
    if (!lineFace) continue;
    float lineScale = static_cast<float>(line.fontSize) / static_cast<float>(lineFace->pixelSize);
    float ascent = static_cast<float>(lineFace->ascent) * lineScale;
    float descent = static_cast<float>(lineFace->descent) * lineScale;
    // Centres ascent plus descent in the line, measured down from the top: height 30, ascent 16
    // and descent 4 at top 0 put the baseline at 5 + 16 = 21.
    float baseline = line.top + (line.height - ascent - descent) * 0.5f + ascent;
    for (const auto& span : line.spans) {
      if (span.run < 0 || static_cast<size_t>(span.run) >= runs.size()) continue;
      const engine::TextRun& run = runs[static_cast<size_t>(span.run)];
      // Font size 20 shown at 1.5 pixels per unit is rasterised at 30 pixels, which keeps zoomed
      // text sharp.
      int raster = static_cast<int>(std::lround(static_cast<float>(run.fontSize) * ppu));
      const GlyphCache::Face* face = glyphs_->GetFace(t.font().get(), raster, run.bold, run.italic);
      if (!face) continue;
      // Converts back from the size the face really has: 20 / 30 is about 0.667 units for each
      // raster pixel.
      float unitsPerPixel = static_cast<float>(run.fontSize) / static_cast<float>(face->pixelSize);
      // Spread the raster advances over the width the layout measured, so alignment stays exact.
      int rasterWidth = glyphs_->MeasureWidth(*face, span.text);
      // If 90 raster pixels make 60 units but the layout measured 63, k is 1.05. It stretches only
      // the pen's steps, never the glyph quads, so letters keep their shape.
      float k = rasterWidth > 0 && span.width > 0 ? span.width / (static_cast<float>(rasterWidth) * unitsPerPixel) : 1.0f;
      float pen = line.x + span.x;
      uint32_t prev = 0;
      for (size_t i = 0; i < span.text.size();) {
        // Moves i past the character it decodes; the loop has no other step.
        uint32_t cp = engine::NextCodepoint(span.text, i);
        if (prev) pen += static_cast<float>(glyphs_->Kerning(*face, prev, cp)) * unitsPerPixel * k;
        prev = cp;
        const auto& g = glyphs_->GetGlyph(*face, cp, true);
        // A glyph without a picture or atlas page gives no quad, but the pen below still advances
        // by its width.
        if (g.present && g.page >= 0) {
          float x0 = r.x + pen + static_cast<float>(g.left) * unitsPerPixel;
          float x1 = x0 + static_cast<float>(g.width) * unitsPerPixel;
          // The layout counts downwards from the top while UI coordinates grow upwards, hence the
          // subtraction from yMax.
          float yTop = r.yMax() - (baseline - static_cast<float>(g.top) * unitsPerPixel);
          float yBottom = yTop - static_cast<float>(g.height) * unitsPerPixel;
          // Italic leans the quad: points shift right by their height above the baseline.
          float lean = face->italic ? GlyphCache::kItalicShear : 0.0f;
          float yBase = r.yMax() - baseline;
          float top = (yTop - yBase) * lean, bottom = (yBottom - yBase) * lean;
          auto base = static_cast<uint32_t>(c.vertices.size());
          Vector3 p[4] = {{x0 + bottom, yBottom, 0}, {x0 + top, yTop, 0}, {x1 + top, yTop, 0}, {x1 + bottom, yBottom, 0}};
          Vector2 uv[4] = {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}};
          for (int q = 0; q < 4; ++q) c.vertices.push_back(MakeVertex(p[q], uv[q], run.color, LocalUv(p[q], r)));
          c.indices.insert(c.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
          // One entry per quad, that is per six indices, because glyphs of one text may lie on
          // different atlas pages.
          c.quadTextures.push_back(glyphs_->pageTexture(g.page));
        }
        pen += static_cast<float>(g.advance) * unitsPerPixel * k;
      }
    }
  }
}

float UiRenderer::PixelsPerUnit(const engine::Graphic& g, const Matrix4x4& viewProj, const engine::Rect& vp) const {
  // Projects the graphic's origin and the point one unit above it and takes their distance on
  // screen, so canvas scale, camera and perspective all count.
  const Matrix4x4& m = g.transform()->localToWorldMatrix();
  Vector3 o = m.MultiplyPoint3x4({0, 0, 0});
  Vector3 up = m.MultiplyPoint3x4({0, 1, 0});
  Vector2 a = ToScreen(viewProj, vp, o), b = ToScreen(viewProj, vp, up);
  float d = std::hypot(b.x - a.x, b.y - a.y);
  // Bounds the raster size: at font size 20 the glyphs are never asked for at more than 320
  // pixels.
  return std::clamp(d, 0.05f, 16.0f);
}

void UiRenderer::Append(const engine::UiDrawItem& item, const Cached& c, const Matrix4x4& m, bool clipped,
                        const int scissor[4]) {
  // Cached indices count from 0 for each graphic, so they are shifted by the vertices already in
  // the stream.
  auto base = static_cast<uint32_t>(vertices_.size());
  engine::Color tint = item.tint;
  bool text = !c.quadTextures.empty();
  const engine::Material* material = item.graphic ? item.graphic->material().get() : nullptr;
  // Untextured geometry samples the white block of the glyph atlas, so it goes out in one call with texts (not
  // with a material of its own: its shader reads the element's own texture coordinates).
  unsigned imageTex = c.texture;
  bool whiteBlock = !text && !material && (imageTex == 0 || imageTex == gpu_.whiteTexture()) && glyphs_ &&
                    glyphs_->whiteTexture();
  if (whiteBlock) imageTex = glyphs_->whiteTexture();
  for (const GpuVertex& v : c.vertices) {
    GpuVertex w = v;
    // All corners get the same coordinate, so every pixel of the shape samples one white spot of
    // the atlas.
    if (whiteBlock) w.uv[0] = glyphs_->whiteU(), w.uv[1] = glyphs_->whiteV();
    Vector3 p = m.MultiplyPoint3x4({v.pos[0], v.pos[1], v.pos[2]});
    w.pos[0] = p.x, w.pos[1] = p.y, w.pos[2] = p.z;
    // The tint is applied to the copy, so a fade leaves the cached colours untouched and needs no
    // rebuild.
    w.color[0] *= tint.r, w.color[1] *= tint.g, w.color[2] *= tint.b, w.color[3] *= tint.a;
    vertices_.push_back(w);
  }
  for (size_t tri = 0; tri + 2 < c.indices.size(); tri += 3) {
    // Two triangles make a glyph quad: index 6 is the first of the second quad, and 6 / 6 picks
    // entry 1.
    unsigned tex = text ? c.quadTextures[tri / 6] : imageTex;
    bool sameClip = !draws_.empty() && draws_.back().clipped == clipped &&
                    (!clipped || std::equal(scissor, scissor + 4, draws_.back().scissor));
    // Triangles join only the latest draw, never an earlier one with the same state, because
    // overlapping elements must be painted in batch order.
    if (draws_.empty() || draws_.back().texture != tex || !sameClip || draws_.back().material != material ||
        draws_.back().first + draws_.back().count != indices_.size()) {
      Draw d{tex,      clipped, {scissor[0], scissor[1], scissor[2], scissor[3]}, static_cast<uint32_t>(indices_.size()),
             0,        material};
      draws_.push_back(d);
    }
    for (int k = 0; k < 3; ++k) indices_.push_back(base + c.indices[tri + static_cast<size_t>(k)]);
    draws_.back().count += 3;
  }
}

void UiRenderer::DrawBatch(const engine::UiDrawBatch& batch, const Matrix4x4& view, const Matrix4x4& proj,
                           const engine::Rect& viewport, bool depthTest) {
  // This program is the fallback for every material, so without it the batch is not drawn.
  GlProgram* prog = programs_.ForName("UI/Default");
  if (!prog || batch.items.empty()) return;
  auto t0 = std::chrono::steady_clock::now();
  vertices_.clear();
  indices_.clear();
  draws_.clear();
  Matrix4x4 viewProj = proj * view;
  const Matrix4x4 canvasToWorld =
      batch.canvas ? batch.canvas->transform()->localToWorldMatrix() : Matrix4x4::identity();
  for (const auto& item : batch.items) {
    const engine::Graphic* g = item.graphic;
    // Fully transparent items are skipped before being marked as seen, so EndFrame drops their
    // geometry unless something else used it.
    if (!g || item.tint.a <= 0.0f) continue;
    Cached& c = cache_[g->GetInstanceID()];
    c.seen = true;
    if (auto* text = dynamic_cast<const engine::Text*>(g)) {
      float ppu = PixelsPerUnit(*g, viewProj, viewport);
      // Rounded to whole pixels so that tiny scale changes, as in a slow zoom, keep the glyphs
      // until the size moves by a pixel.
      int raster = static_cast<int>(std::lround(static_cast<float>(text->cachedFontSize()) * ppu));
      uint64_t gen = engine::TextMeasurer::generation();
      // An empty result is not trusted as cached: the text is built again each time, which gives
      // it another try when no face was available before.
      if (c.version != g->version() || c.rasterSize != raster || c.generation != gen || c.vertices.empty()) {
        BuildText(*text, ppu, c);
        c.version = g->version();
        c.rasterSize = raster;
        c.generation = gen;
      }
    } else {
      if (c.version != g->version()) {
        BuildGraphic(*g, c);
        c.version = g->version();
      }
      // Looked up on every draw, outside the version check, so the texture name is current even
      // while the geometry is reused.
      c.texture = TextureOf(*g, gpu_);
    }
    if (c.indices.empty()) continue;
    int scissor[4] = {0, 0, 0, 0};
    if (item.clipped) {
      const engine::Rect& cr = item.clipRect;
      // All four corners are projected because a turned canvas does not keep the rectangle
      // upright; the scissor is the upright box around them.
      Vector3 corners[4] = {{cr.x, cr.y, 0}, {cr.x, cr.yMax(), 0}, {cr.xMax(), cr.yMax(), 0}, {cr.xMax(), cr.y, 0}};
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (auto& p : corners) {
        Vector2 s = ToScreen(viewProj, viewport, canvasToWorld.MultiplyPoint3x4(p));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
      }
      // Rounded outwards so no edge pixel is lost: 10.3 to 20.2 starts at 10 and is 21 - 10 = 11
      // wide. Sizes are held at 0 or more because glScissor rejects negative ones.
      scissor[0] = static_cast<int>(std::floor(x0));
      scissor[1] = static_cast<int>(std::floor(y0));
      scissor[2] = std::max(0, static_cast<int>(std::ceil(x1)) - scissor[0]);
      scissor[3] = std::max(0, static_cast<int>(std::ceil(y1)) - scissor[1]);
    }
    Append(item, c, g->transform()->localToWorldMatrix(), item.clipped, scissor);
  }
  prepareSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (draws_.empty()) return;
  stream_->Upload(vertices_, indices_);
  stream_->Bind();
  // Draws without a material rely on this call, since the loop switches programs only when the
  // material differs from null at the start.
  UseProgram(nullptr, prog, view, proj);
  const engine::Material* inUse = nullptr;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // UI elements are layered by draw order, so they test depth at most and leave none behind.
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  unsigned bound = 0;
  bool scissorOn = false;
  for (const Draw& d : draws_) {
    if (d.material != inUse) {
      inUse = d.material;
      UseProgram(inUse, prog, view, proj);
      bound = ~0u;  // the material may have bound textures of its own
    }
    if (d.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : gpu_.whiteTexture());
      bound = d.texture;
    }
    if (d.clipped) {
      // An empty clip box hides the whole draw, so no call is made.
      if (d.scissor[2] <= 0 || d.scissor[3] <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      scissorOn = true;
      glScissor(d.scissor[0], d.scissor[1], d.scissor[2], d.scissor[3]);
    } else if (scissorOn) {
      glDisable(GL_SCISSOR_TEST);
      scissorOn = false;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(d.first) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // The scissor also limits clears and later passes, so it must not stay on after the batch.
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void UiRenderer::UseProgram(const engine::Material* material, GlProgram* fallback, const Matrix4x4& view,
                            const Matrix4x4& proj) {
  GlProgram* p = material && material->shader() ? programs_.For(*material->shader()) : fallback;
  if (!p) p = fallback;
  glUseProgram(p->id());
  const auto& f = p->fixed();
  // Append has already moved the vertices to world space; a model matrix would transform them
  // twice.
  Matrix4x4 identity;
  if (f.model >= 0) glUniformMatrix4fv(f.model, 1, GL_FALSE, identity.m);
  if (f.view >= 0) glUniformMatrix4fv(f.view, 1, GL_FALSE, view.m);
  if (f.proj >= 0) glUniformMatrix4fv(f.proj, 1, GL_FALSE, proj.m);
  if (material && p != fallback) {
    programs_.BindMaterial(*p, *material);
  } else {
    // Uniform values stay in a program between uses, so the default's colour is set to white each
    // time, leaving texture and vertex colour as they are.
    for (const auto& u : p->materialUniforms()) {
      if (u.glType == GL_FLOAT_VEC4) glUniform4f(u.location, 1, 1, 1, 1);  // _Color: white
    }
  }
}

void UiRenderer::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Entries used this frame lose their mark and live on; the rest go, which frees the geometry
    // of destroyed or hidden graphics. Calling this between two batches would discard what the
    // second is about to reuse.
    if (!it->second.seen) {
      it = cache_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

}  // namespace render
