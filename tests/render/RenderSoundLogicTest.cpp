/*
 * Checks the sound logic that needs no audio device: which channel a voice gets, and how clip
 * bytes become 16-bit samples. VoicePool only keeps the books, so the test plays the mixer and
 * tells it which channels are busy. When PickChannel names an evicted voice, the caller removes
 * that voice and then adds the new one. The decoder tests build WAVE files in memory and read one
 * Ogg fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/AudioClip.h"
#include "render/ClipDecoder.h"
#include "render/VoicePool.h"

namespace {

using render::VoicePool;

// One sample per millisecond: Silent(1) holds 1000 mono samples at 1000 Hz. It is built without
// any encoded file behind it.
std::shared_ptr<engine::AudioClip> Silent(float seconds) {
  return std::make_shared<engine::AudioClip>(static_cast<int>(seconds * 1000), 1, 1000);
}

TEST(VoicePool, EffectsTakeSilentChannelsThenTheOldestGivesWay) {
  VoicePool pool(3);
  std::set<int> busy;
  auto isBusy = [&](int c) { return busy.count(c) > 0; };
  auto clip = Silent(1);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    // Starts at -1 to prove that PickChannel writes it: 0 means no voice has to go, which works
    // because voice ids are never 0.
    int evicted = -1;
    int c = pool.PickChannel(isBusy, evicted);
    EXPECT_EQ(c, i);
    EXPECT_EQ(evicted, 0);
    ids.push_back(pool.AddEffect(c, clip));
    busy.insert(c);
  }
  // All busy: the first started gives way, then the next oldest.
  int evicted = 0;
  EXPECT_EQ(pool.PickChannel(isBusy, evicted), 0);
  EXPECT_EQ(evicted, ids[0]);
  int channel = 0;
  bool held = false;
  ASSERT_TRUE(pool.Remove(evicted, channel, held));
  EXPECT_TRUE(held);
  // Channel 0 now has the newest voice, so the voice on channel 1 becomes the oldest.
  int fourth = pool.AddEffect(0, clip);
  EXPECT_EQ(pool.PickChannel(isBusy, evicted), 1);
  EXPECT_EQ(evicted, ids[1]);
  // A channel whose sound ended is taken first; its old voice is handed back to be forgotten.
  busy.erase(2);
  EXPECT_EQ(pool.PickChannel(isBusy, evicted), 2);
  EXPECT_EQ(evicted, ids[2]);
  EXPECT_TRUE(pool.Holds(fourth));
  EXPECT_FALSE(pool.Holds(ids[0]));
  EXPECT_FALSE(pool.Remove(ids[0], channel, held)) << "a voice is forgotten once";
  std::set<int> unique(ids.begin(), ids.end());
  unique.insert(fourth);
  EXPECT_EQ(unique.size(), 4u) << "ids are never reused";
}

TEST(VoicePool, LongLoopsGoToTheOneMusicStreamAndIdsSurviveAClear) {
  auto longClip = engine::AudioClip::FromWav([] {
    // 9 s of 8-bit mono at 1 kHz: long enough for the stream.
    std::string b = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    u32(36 + 9000);
    b += "WAVEfmt ";
    // One byte per frame makes the byte rate equal the sample rate, so 9000 bytes last 9 seconds.
    u32(16), u16(1), u16(1), u32(1000), u32(1000), u16(1), u16(8);
    b += "data";
    u32(9000);
    // Unsigned 8-bit sound is centred on 0x80, so this is silence.
    b.append(9000, '\x80');
    return b;
  }());
  EXPECT_TRUE(VoicePool::WantsStream(*longClip, true));
  EXPECT_FALSE(VoicePool::WantsStream(*longClip, false)) << "one-shots never stream";
  EXPECT_FALSE(VoicePool::WantsStream(*Silent(20), true)) << "a clip made in code has nothing to stream";
  VoicePool pool(2);
  // The argument says whether the music channel is sounding. An owner whose sound has ended does
  // not block the stream.
  EXPECT_TRUE(pool.StreamFree(false));
  int music = pool.AddMusic(longClip);
  EXPECT_EQ(pool.musicOwner(), music);
  EXPECT_FALSE(pool.StreamFree(true)) << "a second long loop while the first sounds goes to an effect channel";
  EXPECT_TRUE(pool.StreamFree(false));
  EXPECT_TRUE(pool.ClipInUse(longClip.get()));
  // The id is set aside before Clear and used after it, which shows that Clear drops the voices
  // but does not restart the numbering.
  int reserved = pool.ReserveId();
  pool.Clear();
  EXPECT_EQ(pool.musicOwner(), 0);
  EXPECT_FALSE(pool.ClipInUse(longClip.get()));
  int later = pool.AddMusic(longClip, reserved);
  EXPECT_EQ(later, reserved) << "a voice handed out before it could sound keeps its id";
  EXPECT_GT(pool.AddEffect(0, longClip), reserved);
}

// A RIFF/WAVE PCM file of the given samples (already encoded, interleaved).
std::string Wave(int channels, int bits, int rate, const std::string& data) {
  std::string b = "RIFF";
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  u32(static_cast<uint32_t>(36 + data.size()));
  b += "WAVEfmt ";
  u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
  u32(static_cast<uint32_t>(rate * channels * bits / 8)), u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  b += "data";
  u32(static_cast<uint32_t>(data.size()));
  return b + data;
}

TEST(ClipDecoder, WavesOfEverySampleSizeBecomeSixteenBitSamples) {
  // Results are the top 16 bits of each sample. Unsigned 8-bit is centred first: 255 becomes (255
  // - 128) x 256 = 32512. Four channels fold in alternate pairs: 2 and 4 average to 3, 10 and 20
  // to 15. The byte strings carry explicit lengths because a zero byte would otherwise end them.
  struct Case {
    const char* what;
    std::string bytes;
    int channels;
    std::vector<int16_t> samples;
  } cases[] = {
      {"8-bit unsigned", Wave(1, 8, 8000, std::string("\x00\x80\xff", 3)), 1, {-32768, 0, 32512}},
      {"16-bit", Wave(1, 16, 8000, std::string("\x01\x00\xff\x7f\x00\x80", 6)), 1, {1, 32767, -32768}},
      {"24-bit keeps the top bits", Wave(1, 24, 8000, std::string("\x12\x34\x56", 3)), 1, {0x5634}},
      {"32-bit keeps the top bits", Wave(1, 32, 8000, std::string("\x00\x00\x00\xc0", 4)), 1, {-16384}},
      {"stereo interleaved", Wave(2, 16, 8000, std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8)), 2, {1, 2, 3, 4}},
      {"four channels mixed to two", Wave(4, 16, 8000, std::string("\x02\x00\x0a\x00\x04\x00\x14\x00", 8)), 2, {3, 15}},
  };
  for (const auto& c : cases) {
    render::DecodedClip out;
    std::string error;
    ASSERT_TRUE(render::DecodeClip(c.bytes, out, error)) << c.what << ": " << error;
    EXPECT_EQ(out.channels, c.channels) << c.what;
    EXPECT_EQ(out.frequency, 8000) << c.what;
    EXPECT_EQ(out.samples, c.samples) << c.what;
  }
}

TEST(ClipDecoder, CutShortOrForeignBytesAreHandled) {
  render::DecodedClip out;
  std::string error;
  // A data chunk that claims more than the file holds: what is there plays.
  std::string cut = Wave(1, 16, 8000, std::string(8, '\0'));
  // Five of the eight data bytes remain: two whole 16-bit frames, and an odd byte that is dropped.
  cut.resize(cut.size() - 3);
  ASSERT_TRUE(render::DecodeClip(cut, out, error)) << error;
  EXPECT_EQ(out.frames(), 2u);
  struct Bad {
    const char* what;
    std::string bytes;
  } bad[] = {{"text", "hello world, not a sound"},
             {"float WAVE", [] { std::string w = Wave(1, 16, 8000, "ab"); w[20] = 3; return w; }()},
             {"no data chunk", Wave(1, 16, 8000, "").substr(0, 36)},
             {"broken Ogg", std::string("OggS") + std::string(60, '\x01')}};
  for (const auto& b : bad) {
    // Cleared each time so that a message left by the previous case cannot pass for this one.
    error.clear();
    EXPECT_FALSE(render::DecodeClip(b.bytes, out, error)) << b.what;
    EXPECT_FALSE(error.empty()) << b.what;
  }
}

TEST(ClipDecoder, OggVorbisDecodesToTheLengthItsHeaderGives) {
  std::ifstream in(std::string(MAW_TEST_FIXTURES) + "/engine/fixtures/resources/Resources/Audio/tone.ogg", std::ios::binary);
  ASSERT_TRUE(in) << "the engine's Ogg fixture";
  std::stringstream ss;
  ss << in.rdbuf();
  auto clip = engine::AudioClip::FromOgg(ss.str());
  render::DecodedClip out;
  std::string error;
  ASSERT_TRUE(render::DecodeClip(clip->bytes(), out, error)) << error;
  // More than two channels are mixed down to two, so the clip's own count is capped before
  // comparing.
  EXPECT_EQ(out.channels, std::min(clip->channels(), 2));
  EXPECT_EQ(out.frequency, clip->frequency());
  EXPECT_EQ(out.frames(), static_cast<size_t>(clip->samples()));
  bool sound = false;
  for (int16_t s : out.samples) sound |= s != 0;
  EXPECT_TRUE(sound) << "a tone, not silence";
}

}  // namespace
