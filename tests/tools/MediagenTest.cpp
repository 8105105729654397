// The media generator: the checked-in sprites and clips are exactly its output, its formats round-trip through
// the engine's own loaders, and faults in a source name the file and the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Mediagen.h"
#include "Params.h"
#include "Png.h"
#include "SoundSource.h"
#include "SpriteSource.h"
#include "Synth.h"
#include "engine/resources/AudioFormats.h"
#include "engine/resources/SpriteAtlasFile.h"
#include "engine/resources/Texture2D.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so in the comparison below it shows up as a difference from any output that has content.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The result points into the caller's list, so it holds only while that list lives unchanged. Null
// means no entry has this path; callers assert on it before use.
const mediagen::OutputFile* Find(const mediagen::OutputList& files, const std::string& path) {
  for (const auto& f : files)
    if (f.path == path) return &f;
  return nullptr;
}

// The generated media files under the folders mediagen writes, relative to assets/.
std::set<std::string> CheckedInMedia(const fs::path& assets) {
  std::set<std::string> out;
  for (const char* folder : {"Resources/UGUI/UI_Images", "Resources/AudioClip", "Bundles/ui", "Bundles/audio"}) {
    // With the error code, a folder that does not exist gives an empty range instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assets / folder, ec)) {
      std::string name = e.path().filename().string();
      // extension() would yield only ".json" here, so the last 11 characters, the length of
      // ".atlas.json", are compared instead.
      bool atlas = name.size() > 11 && name.substr(name.size() - 11) == ".atlas.json";
      bool media = e.path().extension() == ".png" || e.path().extension() == ".wav" || atlas;
      // Paths relative to assets with forward slashes have the same form as OutputFile::path,
      // which the caller compares them with.
      if (e.is_regular_file() && media) out.insert(fs::relative(e.path(), assets).generic_string());
    }
  }
  return out;
}

TEST(Mediagen, CheckedInMediaIsExactlyTheGeneratorOutput) {
  maw::test::TempDir out;
  mediagen::OutputList files = mediagen::GenerateAll(MAW_MEDIAGEN_SOURCE_DIR);
  mediagen::WriteAll(files, out.path());
  // A floor on the count, so that a run that generates next to nothing cannot pass by having
  // little to compare.
  ASSERT_GT(files.size(), 100u);

  fs::path assets = fs::path(MAW_SOURCE_DIR) / "assets";
  std::set<std::string> generated;
  for (const auto& f : files) {
    generated.insert(f.path);
    // This direction finds checked-in files that are absent or differ; the loop after it finds
    // files that no source produces.
    EXPECT_EQ(ReadFile(fs::path(out.path()) / f.path), ReadFile(assets / f.path))
        << f.path << " differs from a fresh run: run `maw-mediagen --out assets` and check the result in";
  }
  // Nothing the sources no longer describe is left behind.
  for (const std::string& p : CheckedInMedia(assets)) EXPECT_TRUE(generated.count(p)) << p << " is not generated";
}

TEST(Mediagen, PngRoundTripsThroughTheEngineDecoder) {
  // Flat areas, a gradient and partial alpha must all come back exactly.
  const int w = 37, h = 11;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // The left 18 columns keep red, green and alpha constant; the other 19 vary them. Alpha
      // there runs from 201 at x = 18 down to 147 at x = 36.
      bool flat = x < w / 2;
      p[0] = flat ? 200 : static_cast<uint8_t>(x * 7);
      p[1] = flat ? 30 : static_cast<uint8_t>(y * 23);
      // The product reaches 36 * 10 = 360, so the mask wraps it to 104; blue varies in the flat
      // half as well.
      p[2] = static_cast<uint8_t>((x * y) & 0xFF);
      p[3] = flat ? 255 : static_cast<uint8_t>(255 - x * 3);
    }
  auto tex = engine::Texture2D::FromEncoded(mediagen::EncodePng(px, w, h));
  ASSERT_EQ(tex->width(), w);
  ASSERT_EQ(tex->height(), h);
  const std::vector<uint8_t>& got = tex->pixels();  // rows bottom to top in the engine
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(got[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + c], px[(static_cast<size_t>(y) * w + x) * 4 + c])
            << "pixel " << x << "," << y << " channel " << c;
}

TEST(Mediagen, SheetsAndSlicedImagesCarryAtlasesTheEngineAccepts) {
  json src = json::parse(R"({
    "images": [
      {"out": "a/Sheet.png", "size": [16, 8], "frames": 3, "columns": 2, "gap": 2, "vary": {"x": [2, 14]},
       "layers": [{"shape": "circle", "center": ["{x}", 4], "r": 2, "fill": "#FF0000"}]},
      {"out": "a/Panel.png", "size": [20, 20], "border": [6, 7, 8, 9],
       "layers": [{"shape": "rect", "rect": [0, 0, 20, 20], "radius": 6, "fill": "#FFFFFF"}]}
    ]})");
  mediagen::OutputList files = mediagen::DrawSpriteSource(src, "t.sprites.json");
  const auto* sheet = Find(files, "a/Sheet.png");
  const auto* sheetAtlas = Find(files, "a/Sheet.atlas.json");
  ASSERT_TRUE(sheet && sheetAtlas);
  auto tex = engine::Texture2D::FromEncoded(sheet->bytes);
  // Three frames in two columns need two rows. The gap lies only between cells, which makes the
  // sheet 34 x 18.
  EXPECT_EQ(tex->width(), 2 * 16 + 2);
  EXPECT_EQ(tex->height(), 2 * 8 + 2);
  auto frames = engine::ParseSpriteAtlas(sheetAtlas->bytes, tex->width(), tex->height());
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].name, "Sheet_0");
  EXPECT_EQ(frames[2].name, "Sheet_2");
  // Frames run left to right, then down; atlas rectangles count from the bottom.
  EXPECT_EQ(frames[0].rect.x, 0);
  // The upper row sits above one cell and one gap: 8 + 2 = 10. The second column likewise starts
  // at 16 + 2 = 18.
  EXPECT_EQ(frames[0].rect.y, 10);
  EXPECT_EQ(frames[1].rect.x, 18);
  EXPECT_EQ(frames[2].rect.y, 0);
  // "vary" moves the dot across each cell: frame 0 has it at the left, frame 1 further right.
  auto red = [&](int x, int yFromTop) { return tex->GetPixel(x, tex->height() - 1 - yFromTop).r > 0.5f; };
  EXPECT_TRUE(red(2, 4));
  EXPECT_FALSE(red(8, 4));
  // Spread evenly, 2 to 14 over three frames gives centres 2, 8 and 14. The second is at 18 + 8 =
  // 26 on the sheet, and pixel 24 is still inside its radius of 2.
  EXPECT_TRUE(red(18 + 6, 4));

  const auto* panelAtlas = Find(files, "a/Panel.atlas.json");
  ASSERT_TRUE(panelAtlas);
  auto panel = engine::ParseSpriteAtlas(panelAtlas->bytes, 20, 20);
  ASSERT_EQ(panel.size(), 1u);
  // An image without "frames" yields one sprite, named after the file with no index added.
  EXPECT_EQ(panel[0].name, "Panel");
  EXPECT_EQ(panel[0].border.x, 6);
  EXPECT_EQ(panel[0].border.w, 9);
}

TEST(Mediagen, TemplatesRepeatsAndTextsDrawWhereTheSourceSays) {
  json src = json::parse(R"({
    "templates": {"dot": {"params": {"c": "#00FF00"},
                          "layers": [{"shape": "circle", "center": [16, 4], "r": 2.5, "fill": "{c}"}]}},
    "images": [{"out": "t.png", "size": [32, 32], "layers": [
      {"shape": "use", "template": "dot", "args": {"c": "#0000FF"}, "repeat": {"count": 4, "rotate": 90}},
      {"shape": "text", "text": "黑", "size": 10, "pos": [16, 16], "fill": "#FF0000"}
    ]}]})");
  auto files = mediagen::DrawSpriteSource(src, "t.sprites.json");
  auto tex = engine::Texture2D::FromEncoded(files.at(0).bytes);
  // GetPixel counts rows from the bottom, so y is flipped to match the source's coordinates.
  auto at = [&](int x, int y) { return tex->GetPixel(x, 31 - y); };
  // Four blue dots a quarter turn apart around the centre (clockwise on the picture: top, right, bottom, left).
  for (auto [x, y] : {std::pair{16, 4}, {27, 16}, {16, 27}, {4, 16}}) {
    // The template's dot is 12 above the centre (16, 16), so quarter turns put the others at (28,
    // 16), (16, 28) and (4, 16). The sampled points lie within the radius of 2.5.
    EXPECT_GT(at(x, y).b, 0.9f) << x << "," << y;
    EXPECT_LT(at(x, y).g, 0.1f) << "the call's argument replaces the template's default";
  }
  EXPECT_LT(at(27, 4).a, 0.01f);
  // Counts solid red pixels in the 12 x 12 window around the text position. The bar is low because
  // the exact shape of the glyph is not what is tested.
  int inked = 0;
  for (int y = 10; y < 22; ++y)
    for (int x = 10; x < 22; ++x) inked += at(x, y).r > 0.5f && at(x, y).a > 0.5f;
  EXPECT_GT(inked, 10) << "the glyph lands on its position";
}

TEST(Mediagen, NotesAndLoopsHaveTheRightPitchAndLength) {
  struct Case {
    const char* note;
    double hz;
  } cases[] = {{"A4", 440.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Bb3", 233.082}, {"A0", 27.5}, {"E6", 1318.51}};
  // The expected values are rounded to three decimals, hence the tolerance. The cases cover
  // naturals, a sharp, a flat and octaves 0 to 6.
  for (const Case& c : cases) EXPECT_NEAR(mediagen::NoteFrequency(c.note), c.hz, 0.01) << c.note;
  for (const char* bad : {"H4", "A", "C#", "A4x", ""})
    EXPECT_THROW(mediagen::NoteFrequency(bad), mediagen::MediagenError) << bad;

  // Two bars of 4/4 at 120 bpm are 4 s, whatever the release and echo tails (they wrap onto the start).
  json src = json::parse(R"({"rate": 8000, "clips": [{"out": "l.wav", "bpm": 120, "bars": 2, "loop": true,
      "echo": {"delay": 0.25, "feedback": 0.4, "mix": 0.5},
      "tracks": [{"wave": "square", "env": [0.01, 0.1, 0.5, 0.8], "step": 1, "notes": ". . . . | . . . C5"}]}]})");
  auto files = mediagen::SynthesiseSoundSource(src, "t.sounds.json");
  ASSERT_EQ(files.size(), 1u);
  engine::AudioFormatInfo info = engine::ReadWavInfo(files[0].bytes);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.frequency, 8000);
  EXPECT_EQ(info.samples, 4 * 8000);
  // The only note starts half a beat before the end; its release is heard at the loop's start, not cut off.
  auto sample = [&](size_t i) {
    const std::string& b = files[0].bytes;
    // Samples are 16-bit little-endian after a 44-byte header. Each byte goes through uint8_t
    // first, as a negative char would spread its sign over the high byte: 0x80, 0x01 must give
    // 384.
    return static_cast<int16_t>(static_cast<uint8_t>(b[44 + i * 2]) | (static_cast<uint8_t>(b[45 + i * 2]) << 8));
  };
  int loud = 0;
  // At 8000 Hz these 400 samples are the first 50 ms. The pattern opens with rests, so sound here
  // can only come from tails wrapped round from the end.
  for (size_t i = 0; i < 400; ++i) loud += std::abs(sample(i)) > 1000;
  EXPECT_GT(loud, 50);
}

TEST(Mediagen, FaultsNameTheSourceAndTheEntry) {
  struct Case {
    const char* file;
    const char* text;
    // Part of the expected text, searched for within what(), so the wording around it may change
    // freely.
    const char* message;
  } cases[] = {
      {"a.sprites.json",
       R"({"images": [{"out": "x.png", "size": [4, 4], "layers": [{"shape": "blob", "fill": "#FFF"}]}]})",
       "image 'x.png' layer 0: unknown shape 'blob'"},
      {"a.sprites.json",
       R"({"images": [{"out": "x.png", "size": [4, 4],
                       "layers": [{"shape": "circle", "center": [1, 1], "r": 1, "fill": "$nope"}]}]})",
       "unknown colour '$nope'"},
      {"a.sprites.json",
       R"({"images": [{"out": "x.png", "size": [4, 4], "layers": [{"shape": "use", "template": "ghost"}]}]})",
       "unknown template 'ghost'"},
      {"a.sprites.json", R"({"images": [{"out": "../x.png", "size": [4, 4]}]})", "must stay inside the output folder"},
      {"a.sprites.json", R"({"images": [{"out": "x.png", "size": [4, 4]}, {"out": "x.png", "size": [2, 2]}]})",
       "two entries write 'x.png'"},
      {"b.sounds.json", R"({"clips": [{"out": "s.wav", "voices": [{"note": "Q9", "dur": 0.1}]}]})",
       "clip 's.wav' voice 0: bad note 'Q9'"},
      {"b.sounds.json", R"({"clips": [{"out": "s.wav", "voices": [{"instrument": "tuba"}]}]})",
       "unknown instrument 'tuba'"},
      {"c.sprites.json", "{not json", "c.sprites.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case means the generator sees just the one faulty source.
    maw::test::TempDir dir;
    dir.Write(c.file, c.text);
    try {
      mediagen::GenerateAll(dir.path());
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const mediagen::MediagenError& e) {
      // Only MediagenError is caught, so even the malformed JSON case must arrive as that type;
      // any other exception fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
}

}  // namespace
