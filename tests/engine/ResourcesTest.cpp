/*
 * Checks how resource paths turn into assets: which file and loader a path and type select, how
 * results are shared and released, what bad paths or damaged files answer, and how asynchronous
 * loads finish. Loads go through the static Resources root, which the fixture points at a folder
 * of prepared files. Tests that need special input write it to a temporary folder and move the
 * root there. Failures are judged by an empty result together with the captured log. The
 * asynchronous tests create an engine and call Frame themselves, since requests complete inside a
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/AsyncOperationSystem.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture2D.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::FixturePath;
using maw::test::LogCapture;
using maw::test::TempDir;

std::string FixtureRoot() { return FixturePath("engine/fixtures/resources/Resources"); }

class ResourcesTest : public ::testing::Test {
 protected:
  // The root is static state, so it is set before each test. Turning the console off keeps
  // expected warnings out of the output, while LogCapture still receives them.
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    Resources::SetRoot(FixtureRoot());
  }
  // A test may end with the root on a TempDir that is already gone, so it is moved back to the
  // fixture folder.
  void TearDown() override { Resources::SetRoot(FixtureRoot()); }
};

// A template-like asset registered by the test for a double extension.
class FakeTemplate final : public Asset {
 public:
  explicit FakeTemplate(std::string text) : text(std::move(text)) {}
  const char* typeName() const override { return "FakeTemplate"; }
  std::string text;
};

// A minimal RIFF/WAVE PCM file.
std::string MakeWav(int channels, int bits, int rate, int frames, bool truncate = false) {
  // Writes the low byte first, as RIFF requires, whatever the byte order of the machine: 16
  // becomes 10 00 00 00 in hex.
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  // Bytes for one frame across its channels: stereo with 16 bits gives 2 * 16 / 8 = 4, so 4800
  // frames need 19200 bytes.
  uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  uint32_t dataBytes = block * static_cast<uint32_t>(frames);
  std::string w = "RIFF";
  u32(w, 36 + dataBytes);
  w += "WAVE";
  // An unknown chunk first, with an odd size: readers must skip it and its pad byte.
  w += "LIST";
  u32(w, 3);
  w += "abc";
  w.push_back('\0');
  w += "fmt ";
  u32(w, 16);
  // Format tag 1 stands for integer PCM; a later test overwrites this field to get a file that is
  // refused.
  u16(w, 1);
  u16(w, static_cast<uint16_t>(channels));
  u32(w, static_cast<uint32_t>(rate));
  u32(w, static_cast<uint32_t>(rate) * block);
  u16(w, static_cast<uint16_t>(block));
  u16(w, static_cast<uint16_t>(bits));
  w += "data";
  // The chunk size states the full length even for a truncated file. The mismatch with the bytes
  // that follow is what makes the file look cut off.
  u32(w, dataBytes);
  w.append(truncate ? dataBytes / 2 : dataBytes, '\0');
  return w;
}

TEST_F(ResourcesTest, LoadsEachTypeByPathWithoutExtension) {
  auto csv = Resources::Load<TextAsset>("Excels/HoleLevel");
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->text(), "id,name\n1,\xe9\xbb\x91\xe6\xb4\x9e\n");  // the byte-order mark is gone from text()
  // bytes() returns the file as stored, so the mark is still there; text() is the view without it.
  EXPECT_EQ(csv->bytes().substr(0, 3), "\xEF\xBB\xBF");
  // The name is the last part of the path, and the path is what was asked for, without the
  // extension.
  EXPECT_EQ(csv->name(), "HoleLevel");
  EXPECT_EQ(csv->path(), "Excels/HoleLevel");

  EXPECT_EQ(Resources::Load<TextAsset>("Texts/readme")->text(), "plain text\n");
  EXPECT_EQ(Resources::Load<TextAsset>("Data/config")->text(), "{\"speed\": 3}\n");
  // The length is passed because the data starts with a zero byte; a plain C string would end
  // there and compare as empty.
  EXPECT_EQ(Resources::Load<TextAsset>("Data/blob")->bytes(), std::string("\x00\x01\x02\xff", 4));

  // Loaded and held here, so that the later request for a plain Asset can be compared with the
  // same object.
  auto tex = Resources::Load<Texture2D>("Images/icon");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 2);
  // Two files share the path; the type picks the file.
  EXPECT_EQ(Resources::Load<TextAsset>("Images/icon")->text(), "icon notes\n");
  // A plain asset request takes the first loader of the extension: the texture, shared with the typed load.
  EXPECT_EQ(Resources::Load<Asset>("Images/icon"), tex);

  auto clip = Resources::Load<AudioClip>("Audio/tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Ogg);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  // 11025 samples at 22050 per second make the half second expected below.
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->bytes().empty());

  EXPECT_TRUE(Resources::Exists("Images/icon"));
  EXPECT_FALSE(Resources::Exists("Images/nothing"));
}

TEST_F(ResourcesTest, TexturePixelsRunBottomToTopAndDecodeOnDemand) {
  auto tex = Resources::Load<Texture2D>("Images/icon");
  ASSERT_TRUE(tex);
  // The file's top row is red, green, blue, white; its bottom row black, transparent, red, green.
  EXPECT_EQ(tex->GetPixel(0, 0), Color::black());
  // Row 0 is the bottom row of the picture, although PNG stores the top row first. The two lines
  // after this one read the top row with y = 1.
  EXPECT_EQ(tex->GetPixel(1, 0), Color::clear());
  EXPECT_EQ(tex->GetPixel(0, 1), Color::red());
  EXPECT_EQ(tex->GetPixel(3, 1), Color::white());
  // Four bytes for each of the 4 by 2 pixels, 32 in total.
  EXPECT_EQ(tex->pixels().size(), 4u * 2u * 4u);

  uint64_t v = tex->version();
  // Both a pixel change and Apply must alter the version, so v is read again between them to test
  // the two separately.
  tex->SetPixel(1, 0, Color::blue());
  EXPECT_NE(tex->version(), v);
  v = tex->version();
  tex->Apply();
  EXPECT_NE(tex->version(), v);

  auto again = Texture2D::FromEncoded(tex->EncodeToPNG());
  ASSERT_EQ(again->width(), 4);
  // Equal bytes after writing and reading show that the row flip is undone correctly and that
  // transparent pixels survive.
  EXPECT_EQ(again->pixels(), tex->pixels());
}

TEST_F(ResourcesTest, TexturesMadeInCode) {
  Texture2D tex(3, 2);
  EXPECT_EQ(tex.GetPixel(2, 1), Color::clear());
  std::vector<Color> colors(6, Color::green());
  // Rows are stored from the bottom, so the index is y * width + x: 1 * 3 + 2 = 5 for the pixel
  // (2, 1).
  colors[5] = Color::red();  // top-right
  tex.SetPixels(colors);
  EXPECT_EQ(tex.GetPixel(2, 1), Color::red());
  EXPECT_EQ(tex.GetPixel(9, 9), Color::red());  // clamped
  // Reading outside clamps to the nearest pixel, but writing outside does nothing. Were it clamped
  // too, (0, 0) would turn white and the next check would fail.
  tex.SetPixel(-1, 0, Color::white());          // ignored
  EXPECT_EQ(tex.GetPixel(0, 0), Color::green());

  auto decoded = Texture2D::FromEncoded(tex.EncodeToPNG());
  EXPECT_EQ(decoded->GetPixel(2, 1), Color::red());
  EXPECT_EQ(decoded->GetPixel(0, 1), Color::green());
  EXPECT_THROW(Texture2D::FromEncoded("not a png"), std::runtime_error);
}

TEST_F(ResourcesTest, AtlasGivesSubSpritesInFileOrder) {
  // Held through the whole test, so the sprites can be checked against this very texture.
  auto texture = Resources::Load<Texture2D>("Images/buttons");
  auto sprites = Resources::LoadAll<Sprite>("Images/buttons");
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0]->name(), "red");
  EXPECT_EQ(sprites[0]->rect(), Rect(0, 0, 4, 4));
  EXPECT_EQ(sprites[0]->pivot(), Vector2(0, 1));
  EXPECT_EQ(sprites[0]->border(), Vector4(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(sprites[1]->name(), "buttons");
  EXPECT_EQ(sprites[1]->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprites[2]->name(), "blue_top");
  EXPECT_FLOAT_EQ(sprites[2]->pixelsPerUnit(), 50.0f);
  // The rectangle as fractions of the texture: on 8 by 4 pixels this is the 4 by 2 area that
  // starts at (4, 2).
  EXPECT_EQ(sprites[2]->uvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
  for (auto& s : sprites) {
    EXPECT_EQ(s->texture(), texture);  // one texture for all of them
    EXPECT_EQ(s->path(), "Images/buttons");
  }
  // The sprite named like the file, and the same object as in the list.
  EXPECT_EQ(Resources::Load<Sprite>("Images/buttons"), sprites[1]);
  // The atlas belongs to its image and is no resource of its own.
  EXPECT_FALSE(Resources::Exists("Images/buttons.atlas"));
  // Everything at the path: the texture, then its sprites.
  auto all = Resources::LoadAll<Asset>("Images/buttons");
  // One texture and three sprites.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], texture);
}

TEST_F(ResourcesTest, ImageWithoutAtlasIsOneWholeSprite) {
  auto sprite = Resources::Load<Sprite>("Images/icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "icon");
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
  // Size in world units is pixels divided by pixels per unit: 4 / 100 and 2 / 100.
  EXPECT_EQ(sprite->size(), Vector2(0.04f, 0.02f));
  auto all = Resources::LoadAll<Sprite>("Images/icon");
  ASSERT_EQ(all.size(), 1u);
  // The single sprite made for a plain image is shared as well, so both ways of loading give the
  // same object.
  EXPECT_EQ(all[0], sprite);
}

TEST_F(ResourcesTest, LoadAllOfAFolderTakesEveryFileUnderIt) {
  auto texts = Resources::LoadAll<TextAsset>("Data");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->name(), "blob");  // path order
  EXPECT_EQ(texts[1]->name(), "config");
  std::vector<std::string> names;
  // Files come in path order, but the sprites of one image keep their atlas order. That is why
  // "blue_top" follows "buttons" and both stand before "icon". The slash at the end of the folder
  // name is accepted.
  for (auto& s : Resources::LoadAll<Sprite>("Images/")) names.push_back(s->name());
  EXPECT_EQ(names, (std::vector<std::string>{"red", "buttons", "blue_top", "icon"}));
}

TEST_F(ResourcesTest, BadAtlasEntriesAreRefusedNamingTheSprite) {
  struct Case {
    const char* atlas;
    const char* logged;
  } cases[] = {
      {R"({"sprites": [{"name": "big", "rect": [4, 0, 5, 4]}]})", "'big': rect lies outside the 8x4 texture"},
      {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "\"name\" (text) is required"},
      {R"({"sprites": [{"name": "p", "rect": [0, 0, 1, 1], "pivot": [1]}]})", "\"pivot\" must be an array of 2"},
      {R"([1, 2])", "atlas is not a JSON object"},
  };
  // Encoded while the root is still the fixture folder; the loop moves the root away. The picture
  // is 8 by 4, so the first case fails because 4 + 5 = 9 goes past its width.
  auto png = Resources::Load<Texture2D>("Images/buttons")->EncodeToPNG();
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("Img/sheet.png", png);
    dir.Write("Img/sheet.atlas.json", c.atlas);
    // The cases reuse one resource path, so the test relies on a new root not answering with what
    // was loaded from the previous folder.
    Resources::SetRoot(dir.path());
    LogCapture logs;
    // One faulty entry leaves no sprites at all, and the log has to name both the problem and the
    // resource. The image is still usable as a texture.
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Img/sheet").empty()) << c.atlas;
    EXPECT_TRUE(logs.Contains(c.logged)) << c.atlas;
    EXPECT_TRUE(logs.Contains("Img/sheet")) << c.atlas;
    // The texture itself is fine.
    EXPECT_TRUE(Resources::Load<Texture2D>("Img/sheet"));
  }
}

TEST_F(ResourcesTest, LongestRegisteredExtensionDecidesTheType) {
  auto fakeType = std::type_index(typeid(FakeTemplate));
  ASSERT_TRUE(Resources::Exists("Prefabs/Thing"));
  // The loader puts the extension it was given behind the bytes, so the text shows which extension
  // was matched. It sets no name; the one checked below is filled in by Resources.
  Resources::RegisterLoader(".prefab.json", fakeType, [](const AssetSource& src) {
    return std::make_shared<FakeTemplate>(src.bytes + src.extension);
  });
  auto t = Resources::Load<FakeTemplate>("Prefabs/Thing");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "{\"name\": \"Thing\"}\n.prefab.json");
  EXPECT_EQ(t->name(), "Thing");
  LogCapture logs;
  EXPECT_FALSE(Resources::Load<TextAsset>("Prefabs/Thing"));  // ".json" does not apply to ".prefab.json"
  EXPECT_FALSE(Resources::Exists("Prefabs/Thing.prefab"));
  // The failed Load gives the warning. Exists answers false without logging, or the count would be
  // 2.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, MissingResourcesAnswerNoneWithOneLogLine) {
  struct Case {
    const char* path;
    std::type_index type;
    const char* logged;
  } cases[] = {
      {"Excels/Nope", typeid(TextAsset), "no resource at 'Excels/Nope'"},
      {"Texts/readme", typeid(AudioClip), "no resource of type AudioClip at 'Texts/readme'"},
      {"texts/README", typeid(TextAsset), "no resource at 'texts/README'"},
      {"Excels/HoleLevel.csv", typeid(TextAsset), "no resource at 'Excels/HoleLevel.csv'"},
  };
  // The four cases are a path with no file, a file that exists but has another type, a path that
  // differs in letter case, and a path that includes the extension. The second gets its own
  // message, which names the type.
  for (const Case& c : cases) {
    LogCapture logs;
    EXPECT_FALSE(Resources::Load(c.path, c.type)) << c.path;
    EXPECT_TRUE(Resources::LoadAll(c.path, c.type).empty()) << c.path;
    // Load and LoadAll are both called above, and each has to leave exactly one line.
    ASSERT_EQ(logs.lines().size(), 2u) << c.path;  // one per call
    EXPECT_EQ(logs.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(logs.Contains(c.logged)) << logs.lines()[0].text;
  }
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  // "../Bundles/pages" names a real file beside the resource folder.
  ASSERT_TRUE(std::filesystem::exists(FixtureRoot() + "/../Bundles/pages.json"));
  // The list mixes parent steps at the start and inside a path, absolute and drive paths, and a
  // backslash. "Texts/../../Bundles/pages" shows why looking at the first part alone is not
  // enough.
  for (const char* path : {"../Bundles/pages", "Texts/../../Bundles/pages", "..", "/etc/passwd",
                           "C:/Windows/win", "Texts\\readme", ""}) {
    LogCapture logs;
    EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    // Load and Exists both refuse the path, yet there is just one line for the two calls.
    ASSERT_EQ(logs.lines().size(), 1u) << path;
    EXPECT_TRUE(logs.Contains("refused")) << logs.lines()[0].text;
  }
}

TEST_F(ResourcesTest, LoadsAreSharedUntilUnused) {
  auto a = Resources::Load<TextAsset>("Texts/readme");
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/readme"), a);
  // Asking for the base type reaches the same cached object as the typed load.
  EXPECT_EQ(Resources::Load<Asset>("Texts/readme"), a);

  // Held assets survive UnloadUnusedAssets and stay shared.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/readme"), a);

  // A held sprite keeps its texture shared with later loads.
  auto sprite = Resources::Load<Sprite>("Images/buttons");
  // A weak pointer, so that the test doesn't keep the texture alive itself; the sprite is what
  // holds it through the first unload.
  std::weak_ptr<Texture2D> texture = sprite->texture();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<Texture2D>("Images/buttons"), texture.lock());

  std::weak_ptr<TextAsset> weakText = a;
  // Both owners in the test have to let go before the unload, because an asset that is still held
  // stays in the cache.
  a.reset();
  sprite.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(weakText.expired());
  EXPECT_TRUE(texture.expired());  // sprites went first, then the texture nobody held any more
  // An unloaded path can be loaded again.
  EXPECT_TRUE(Resources::Load<TextAsset>("Texts/readme"));
}

TEST_F(ResourcesTest, WavLengthComesFromTheHeader) {
  // The truncated case declares 4800 frames of 4 bytes, 19200 in all, but holds 9600 bytes, so
  // 2400 frames are expected.
  struct Case {
    int channels, bits, rate, frames;
    bool truncated;
    int expectedFrames;
  } cases[] = {
      {1, 16, 44100, 44100, false, 44100},  // one second
      {2, 16, 22050, 11025, false, 11025},  // half a second
      {1, 8, 8000, 2000, false, 2000},      // a quarter
      {2, 16, 48000, 4800, true, 2400},     // a cut file counts what is there
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("Audio/beep.wav", MakeWav(c.channels, c.bits, c.rate, c.frames, c.truncated));
    Resources::SetRoot(dir.path());
    auto clip = Resources::Load<AudioClip>("Audio/beep");
    ASSERT_TRUE(clip) << c.frames;
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), c.expectedFrames);
    // Length is frames divided by rate, so the cut file lasts 2400 / 48000 = 0.05 s and not the
    // 0.1 s its header claims.
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.expectedFrames) / static_cast<float>(c.rate));
    // The clip keeps the complete file with its header, not just the sample data.
    EXPECT_EQ(clip->bytes().size(), std::filesystem::file_size(dir.File("Audio/beep.wav")));
  }
}

TEST_F(ResourcesTest, DamagedFilesAnswerNoneWithAnError) {
  std::string floatWav = MakeWav(1, 16, 8000, 10);
  // The offset adds up the parts MakeWav writes first: RIFF and size 8, WAVE 4, LIST header 8, its
  // text and pad byte 4, fmt header 8, so the tag starts at byte 32. Changing that layout means
  // changing this sum.
  floatWav[8 + 4 + 8 + 4 + 8] = 3;  // format tag: IEEE float
  struct Case {
    const char* file;
    std::string bytes;
    std::type_index type;
    const char* logged;
  } cases[] = {
      {"x.wav", "RIFF....WAVE", typeid(AudioClip), "no format chunk"},
      {"x.wav", floatWav, typeid(AudioClip), "not integer PCM"},
      {"x.ogg", "OggS but not really", typeid(AudioClip), "not a readable Ogg Vorbis file"},
      {"x.png", "\x89PNG garbage", typeid(Texture2D), "not a readable image"},
      {"x.ttf", "not a font", typeid(Font), "not a TrueType font"},
  };
  // The files share the resource name "x", so the requested type and the extension decide which
  // loader runs.
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write(c.file, c.bytes);
    Resources::SetRoot(dir.path());
    LogCapture logs;
    EXPECT_FALSE(Resources::Load("x", c.type)) << c.file;
    ASSERT_EQ(logs.lines().size(), 1u) << c.file;
    // A file that is there but can't be read is an error, whereas a missing one is just a warning.
    EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(logs.Contains(c.logged)) << logs.lines()[0].text;
  }
}

TEST_F(ResourcesTest, FontsFromResourcesAndTheSystemDefault) {
  auto def = Font::Default();
  EXPECT_EQ(def, Font::Default());
  // Path and name are checked before the skip below, so they have to be right even on a machine
  // without the font file.
  EXPECT_EQ(def->filePath(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_EQ(def->name(), "wqy-microhei");
  // Ends the test here when the file is absent, since the rest reads its contents.
  if (!std::filesystem::exists(def->filePath())) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
  EXPECT_GE(def->faceCount(), 1);

  TempDir dir;
  std::filesystem::create_directories(dir.File("Fonts"));
  // A link avoids copying a large file, and the load has to follow it to get the bytes.
  std::filesystem::create_symlink(def->filePath(), dir.File("Fonts/cjk.ttc"));
  Resources::SetRoot(dir.path());
  auto font = Resources::Load<Font>("Fonts/cjk");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name(), "cjk");
  EXPECT_EQ(font->bytes().size(), std::filesystem::file_size(def->filePath()));
  // A font from Resources carries its bytes and no file path, in contrast to the system default,
  // which is known by its path.
  EXPECT_TRUE(font->filePath().empty());
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnALaterFrameInStartOrder) {
  EngineConfig config;
  config.assetsDir = FixturePath("engine/fixtures/resources");
  Engine eng(config);
  // The engine takes the Resources folder under assetsDir as its root. The paths below depend on
  // that, so the test stops if it doesn't hold.
  ASSERT_EQ(Resources::root(), FixtureRoot());

  std::vector<std::string> order;
  auto first = Resources::LoadAsync<Texture2D>("Images/icon");
  auto second = Resources::LoadAsync<TextAsset>("Texts/readme");
  auto missing = Resources::LoadAsync<TextAsset>("Texts/none");
  std::shared_ptr<ResourceRequest> chained;
  // The callbacks capture locals by reference, which works because they run inside Frame or on
  // being added, while this function is still active.
  first->completed += [&](AsyncOperation&) {
    order.push_back("first");
    // Started during a frame's completions: waits for the next frame.
    chained = Resources::LoadAsync<TextAsset>("Data/config");
  };
  second->completed += [&](AsyncOperation& op) {
    order.push_back("second");
    EXPECT_EQ(&op, second.get());
  };
  // Nothing is finished when LoadAsync returns; completion needs a frame.
  EXPECT_FALSE(first->isDone());
  EXPECT_FLOAT_EQ(first->progress(), 0.0f);

  eng.Frame(1.0 / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_TRUE(first->isDone());
  EXPECT_FLOAT_EQ(first->progress(), 1.0f);
  // Asynchronous and direct loads share one cache, so they give the same object.
  EXPECT_EQ(first->asset(), Resources::Load<Texture2D>("Images/icon"));
  EXPECT_TRUE(second->asset<TextAsset>());
  // A load that finds nothing still completes, with an empty asset, so code that waits for it is
  // not left hanging.
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
  ASSERT_TRUE(chained);
  // Had the frame kept working until no request was left, this one would be done already. It has
  // to wait for the second Frame.
  EXPECT_FALSE(chained->isDone());

  // A callback added after completion runs at once.
  int late = 0;
  first->completed += [&](AsyncOperation&) { ++late; };
  EXPECT_EQ(late, 1);

  eng.Frame(1.0 / 60);
  EXPECT_TRUE(chained->isDone());
  EXPECT_TRUE(chained->asset());
  // Finished requests leave the system, including the failed one and the one started from a
  // callback.
  EXPECT_EQ(eng.GetSystem<AsyncOperationSystem>().pendingCount(), 0u);
}

TEST_F(ResourcesTest, AsyncLoadWaitsEvenWhenStartedBetweenFrames) {
  EngineConfig config;
  config.assetsDir = FixturePath("engine/fixtures/resources");
  Engine eng(config);
  // Running a frame first puts the request between two frames, outside any update, and it must
  // still wait for the next one.
  eng.Frame(1.0 / 60);
  auto request = Resources::LoadAsync<TextAsset>("Texts/readme");
  EXPECT_FALSE(request->isDone());
  eng.Frame(1.0 / 60);
  EXPECT_TRUE(request->isDone());
}

}  // namespace
