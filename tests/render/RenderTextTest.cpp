#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/FontTextMeasurer.h"
#include "render/GlyphCache.h"
#include "support/TestWorld.h"

namespace {

using render::GlyphCache;

TEST(FontText, KnownStringsMeasureWithinTheFontsProportions) {
  auto glyphs = std::make_shared<GlyphCache>(false);  // metrics need no GL
  render::FontTextMeasurer m(glyphs);
  // The CJK font's ideographs are one em wide; Latin letters narrower; bold a tenth of the em wider per glyph.
  EXPECT_FLOAT_EQ(m.Width("你好世界", nullptr, 100, false, false), 400.0f);
  EXPECT_FLOAT_EQ(m.Width("你好世界", nullptr, 100, true, false), 440.0f);
  float latin = m.Width("Hello World", nullptr, 40, false, false);
  EXPECT_GT(latin, 11 * 40 * 0.35f);
  EXPECT_LT(latin, 11 * 40 * 0.7f);
  EXPECT_FLOAT_EQ(m.Width("", nullptr, 40, false, false), 0.0f);
  EXPECT_FLOAT_EQ(m.Width("abc", nullptr, 0, false, false), 0.0f);
  for (int size : {12, 28, 40, 100, 200}) {
    float line = m.LineHeight(nullptr, size);
    EXPECT_GE(line, 1.0f * static_cast<float>(size)) << size;
    EXPECT_LE(line, 1.4f * static_cast<float>(size)) << size;
  }
  // Past the largest raster size the metrics scale.
  EXPECT_FLOAT_EQ(m.Width("你好", nullptr, 512, false, false), 1024.0f);
}

TEST(FontText, TheCollectionsFirstFaceIsReadAndABrokenFontFallsBack) {
  auto font = engine::Font::Default();
  ASSERT_GE(font->faceCount(), 2) << "the CJK font is a TrueType collection";
  auto glyphs = std::make_shared<GlyphCache>(false);
  const GlyphCache::Face* face = glyphs->GetFace(font.get(), 40, false, false);
  ASSERT_NE(face, nullptr);
  EXPECT_GT(face->ascent, 0);
  EXPECT_GT(face->descent, 0);
  EXPECT_GE(face->lineSkip, face->ascent + face->descent);
  // The collection's first face names its ideographs; a code point no face has takes half an em.
  EXPECT_NE(glyphs->GetGlyph(*face, U'得', false).index, 0);
  EXPECT_EQ(glyphs->GetGlyph(*face, 0x10FFFD, false).index, 0);
  EXPECT_EQ(glyphs->GetGlyph(*face, 0x10FFFD, false).advance, 20);

  // A font file that is not one (the engine reads files lazily, so only the renderer finds out).
  auto path = std::filesystem::temp_directory_path() / ("maw-broken-font-" + std::to_string(::getpid()) + ".ttf");
  { std::ofstream(path) << "not a font at all, just text that is long enough"; }
  auto broken = engine::Font::FromFile(path.string());
  EXPECT_EQ(glyphs->GetFace(broken.get(), 40, false, false), nullptr);
  EXPECT_EQ(glyphs->GetFace(broken.get(), 20, true, false), nullptr) << "and it stays unreadable";
  std::filesystem::remove(path);
  render::FontTextMeasurer m(glyphs);
  engine::ApproximateTextMeasurer approx;
  EXPECT_FLOAT_EQ(m.Width("ab", broken.get(), 40, false, false), approx.Width("ab", broken.get(), 40, false, false));
}

struct Box {
  int page, x0, y0, x1, y1;
};

TEST(FontText, CjkGlyphsArePlacedInTheAtlasWithoutOverlapAndSpillToNewPages) {
  MAW_REQUIRE_WINDOW(player);
  (void)player;
  GlyphCache glyphs(true);
  const GlyphCache::Face* face = glyphs.GetFace(nullptr, 64, false, false);
  ASSERT_NE(face, nullptr);
  const float page = static_cast<float>(GlyphCache::pageSize());
  std::vector<Box> boxes;
  // Enough ideographs of 64 pixels that one 1024 x 1024 page cannot hold them.
  int drawn = 0;
  for (uint32_t cp = 0x4E00; cp < 0x4E00 + 400; ++cp) {
    const auto& g = glyphs.GetGlyph(*face, cp, true);
    if (!g.present) continue;
    ++drawn;
    // The ink lies inside the line: above the descent, below the ascent (with a pixel for rounding), and
    // starts near the pen.
    EXPECT_LE(g.top, face->ascent + 1) << std::hex << cp;
    EXPECT_GE(g.top - g.height, -face->descent - 1) << std::hex << cp;
    EXPECT_GE(g.left, -2) << std::hex << cp;
    EXPECT_LE(g.left + g.width, g.advance + 2) << std::hex << cp;
    EXPECT_EQ(g.advance, 64) << std::hex << cp;
    Box b{g.page, static_cast<int>(g.u0 * page + 0.5f), static_cast<int>(g.v0 * page + 0.5f),
          static_cast<int>(g.u1 * page + 0.5f), static_cast<int>(g.v1 * page + 0.5f)};
    EXPECT_EQ(b.x1 - b.x0, g.width);
    EXPECT_EQ(b.y1 - b.y0, g.height);
    EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= GlyphCache::pageSize() && b.y1 <= GlyphCache::pageSize());
    boxes.push_back(b);
  }
  EXPECT_GT(drawn, 350);
  EXPECT_GE(glyphs.pageCount(), 2);
  EXPECT_EQ(glyphs.rasterised(), static_cast<uint64_t>(drawn));
  // The white block at the first page's corner and every glyph keep to their own pixels.
  boxes.push_back({0, 0, 0, 4, 4});
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      bool overlap = a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      ASSERT_FALSE(overlap) << "boxes " << i << " and " << j;
    }
  // Asking again rasterises nothing.
  glyphs.GetGlyph(*face, 0x4E00, true);
  EXPECT_EQ(glyphs.rasterised(), static_cast<uint64_t>(drawn));
}

// Mean column of the inked pixels in rows [y0, y1) of a frame (-1 when there are none).
float InkColumn(const render::FrameImage& img, int y0, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y).r > 128) sum += x, ++n;
  return n ? static_cast<float>(sum / n) : -1.0f;
}

TEST(FontText, ItalicLeansRightAndBoldInksMore) {
  MAW_REQUIRE_WINDOW(player);
  maw::test::TestWorld w;
  player->Attach(w.engine());
  auto* canvas = engine::GameObject::Create("Canvas", true);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* go = engine::GameObject::Create("Bar", true);
  go->transform()->SetParent(canvas->transform(), false);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({600, 600});
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(400);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText("l");
  text->SetColor(engine::Color::white());
  auto draw = [&](engine::FontStyle style) {
    text->SetFontStyle(style);
    render::FrameImage img;
    for (int i = 0; i < 2; ++i) {
      w.engine().Frame(1.0 / 60);
      if (i == 1) img = player->CaptureFrame();
      player->EndFrame();
    }
    return img;
  };
  render::FrameImage normal = draw(engine::FontStyle::Normal);
  render::FrameImage italic = draw(engine::FontStyle::Italic);
  render::FrameImage bold = draw(engine::FontStyle::Bold);
  int mid = normal.height / 2, band = normal.height / 16;
  float upright = InkColumn(normal, mid - 2 * band, mid - band) - InkColumn(normal, mid + band, mid + 2 * band);
  float leaning = InkColumn(italic, mid - 2 * band, mid - band) - InkColumn(italic, mid + band, mid + 2 * band);
  EXPECT_NEAR(upright, 0.0f, 2.0f) << "an upright l";
  EXPECT_GT(leaning, 5.0f) << "the italic l's upper part stands further right";
  auto inked = [](const render::FrameImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += img.At(x, y).r > 128;
    return n;
  };
  EXPECT_GT(inked(bold), inked(normal) * 5 / 4) << "bold stems are wider";
}

}  // namespace
