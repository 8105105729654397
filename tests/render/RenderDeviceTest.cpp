/*
 * Feeds made-up key, mouse and window events to the desktop player the test program shares, then
 * drives the SDL sound output. An input test attaches the player to a TestWorld, pushes events,
 * and calls step() to carry them into the engine before it reads Input. The sound tests start
 * voices on an SdlAudioOutput of their own, then go through an AudioSource on the shared player.
 * Without a window or a sound driver they skip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/AudioClip.h"
#include "render/desktop/SdlAudioOutput.h"
#include "render/desktop/DeviceEvents.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TestWorld;

namespace device = render::device;

// AC Back is SDL's name for a back key and shares Escape with the real one; a key with no mapping,
// here CapsLock, gives None.
TEST(SdlKeys, MapToEngineKeys) {
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {{"A", KeyCode::A},         {"Z", KeyCode::Z},           {"0", KeyCode::Alpha0},
               {"9", KeyCode::Alpha9},    {"F5", KeyCode::F5},         {"Space", KeyCode::Space},
               {"Escape", KeyCode::Escape}, {"AC Back", KeyCode::Escape}, {"Left", KeyCode::LeftArrow},
               {"Keypad Enter", KeyCode::Return}, {"CapsLock", KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(device::MapKeyName(c.name), c.key) << c.name;
}

class DeviceInput : public ::testing::Test {
 protected:
  TestWorld w_;
};

TEST_F(DeviceInput, TheMouseIsThePrimaryPointerFromTheBottomLeft) {
  MAW_REQUIRE_WINDOW(player);
  player->Attach(w_.engine());
  w_.step();
  int pw = 0, ph = 0, dw = 0, dh = 0;
  player->window().PointSize(pw, ph);
  player->window().DrawableSize(dw, dh);
  device::PushMouseButton(true, 0, 10, 20);
  w_.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  Vector3 m = Input::mousePosition();
  // A window can have more pixels than points, so the centre of the event's point is scaled, and y
  // is flipped. At scale 2 with a drawable 1280 pixels high, the press at (10, 20) lands at x =
  // 10.5 x 2 = 21 and y = 1280 - 41 = 1239.
  float sx = static_cast<float>(dw) / static_cast<float>(pw), sy = static_cast<float>(dh) / static_cast<float>(ph);
  EXPECT_NEAR(m.x, 10.5f * sx, 0.01f);
  EXPECT_NEAR(m.y, static_cast<float>(dh) - 20.5f * sy, 0.01f);
  EXPECT_EQ(Input::touchCount(), 1);
  // Move and release arrive in one step, and the position read afterwards must be the new one.
  device::PushMouseMotion(30, 20);
  device::PushMouseButton(false, 0, 30, 20);
  w_.step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_NEAR(Input::mousePosition().x, 30.5f * sx, 0.01f);
  device::PushMouseButton(true, 1, 5, 5);
  w_.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The player outlives this test, so the button is let go before another test uses it.
  device::PushMouseButton(false, 1, 5, 5);
  w_.step();
}

TEST_F(DeviceInput, FocusBecomesApplicationPauseAndClosingBecomesQuit) {
  MAW_REQUIRE_WINDOW(player);
  player->Attach(w_.engine());
  w_.step();
  device::PushWindowEvent(device::WindowEvent::FocusLost);
  w_.step();
  EXPECT_FALSE(w_.engine().focused);
  device::PushWindowEvent(device::WindowEvent::FocusGained);
  w_.step();
  EXPECT_TRUE(w_.engine().focused);
  device::PushWindowEvent(device::WindowEvent::Close);
  w_.step();
  EXPECT_TRUE(w_.engine().quitRequested);
}

TEST_F(DeviceInput, KeysReachTheEngineWithoutRepeats) {
  MAW_REQUIRE_WINDOW(player);
  player->Attach(w_.engine());
  w_.step();
  device::PushKey(true, "Space");
  w_.step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The third argument marks an auto-repeat: it must not count as a new press, yet the key stays
  // held.
  device::PushKey(true, "Space", true);
  w_.step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  device::PushKey(false, "Space");
  w_.step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// A mono 16-bit WAV of the given length (silence).
std::shared_ptr<AudioClip> Wav(float seconds, int rate = 22050) {
  // Two bytes a frame: 2 seconds at 22050 Hz give 44100 frames and 88200 bytes of data.
  auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  uint32_t data = frames * 2;
  std::string b;
  // WAV numbers go low byte first: 22050 (0x5622) is written as 22 56 00 00.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  b += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  return AudioClip::FromWav(b);
}

TEST(SdlAudio, VoicesPlayStopPauseAndLongLoopsStream) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // the null device: the mixer path runs everywhere
  render::SdlAudioOutput out;
  std::string error;
  if (!out.Open(error)) GTEST_SKIP() << "no audio driver at all: " << error;
  VoiceSettings s;
  auto shortClip = Wav(2.0f);
  int a = out.Start(shortClip, s, 0);
  ASSERT_GT(a, 0);
  EXPECT_TRUE(out.IsSounding(a));
  EXPECT_FALSE(out.IsOnMusicStream(a));
  int b = out.Start(shortClip, s, 1.0f);  // mid-clip start
  EXPECT_GT(b, 0);
  out.SetPaused(a, true);
  out.Stop(a);
  EXPECT_FALSE(out.IsSounding(a));
  s.loop = true;
  // Looping and one second past the stream length, so it takes the music stream, not an effect
  // channel.
  int music = out.Start(Wav(render::SdlAudioOutput::kStreamSeconds + 1), s, 0);
  ASSERT_GT(music, 0);
  EXPECT_TRUE(out.IsOnMusicStream(music));
  // Far more voices than channels: the oldest give way, every start still plays.
  s.loop = false;
  int first = 0, last = 0;
  // The earlier mid-clip voice is older than these, so it gives way first, then the five oldest of
  // this loop, which include the one kept in first.
  for (int i = 0; i < render::SdlAudioOutput::kEffectChannels + 5; ++i) {
    last = out.Start(shortClip, s, 0);
    if (i == 0) first = last;
  }
  EXPECT_TRUE(out.IsSounding(last));
  EXPECT_TRUE(out.IsSounding(music));
  // A voice that gave way no longer reaches the channel: pausing it leaves the channel's new voice alone.
  EXPECT_FALSE(out.IsSounding(first));
  out.SetPaused(first, true);
  int sounding = out.soundingVoices();
  EXPECT_EQ(sounding, render::SdlAudioOutput::kEffectChannels + 1) << "every channel and the stream still sound";
  out.Close();
  EXPECT_EQ(out.Start(shortClip, s, 0), 0);  // closed: silent, not an error
}

TEST(SdlAudio, SourcesDriveTheDeviceThroughTheEngine) {
  MAW_REQUIRE_WINDOW(player);
  if (!player->audio() || player->audio()->silent()) GTEST_SKIP() << "the window opened without sound";
  TestWorld w;
  player->Attach(w.engine());
  auto* src = GameObject::Create("Sound")->AddComponent<AudioSource>();
  src->SetClip(Wav(0.3f));
  src->Play();
  EXPECT_EQ(player->audio()->soundingVoices(), 1);
  // Half a second outlasts the 0.3 second clip, so both the source and the device voice must have
  // ended.
  w.advance(0.5);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(player->audio()->soundingVoices(), 0);
}

}  // namespace
