/*
 * Checks the menu's sound handler: the first-run default, the stored sound switch applied to the
 * sources, and the playing of music and clicks. The scene builder creates one source on the
 * handler, one visible and one hidden, and a fourth is kept across loads outside the scene.
 * Loading the menu applies the switch, so preferences and startMuted must be set before
 * LoadMenu().
 */
#include "game/GameTest.h"
#include "game/flow/MMSoundHandler.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class MMSoundHandlerTest : public GameTest {
 protected:
  ObjectHandle shown, hidden, kept, sound;
  bool startMuted = false;  // how the menu's sources come out of the scene file

  MMSoundHandlerTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("MainMenu", [this](trifront::Scene& s) {
      SceneObject& handler = s.CreateObject("Sound");
      auto& music = handler.AddComponent<AudioSource>();
      // Nothing plays by itself, so the voices counted later come from the handler's own calls.
      music.playOnAwake = false;
      music.mute = startMuted;
      auto& h = handler.AddComponent<MMSoundHandler>();
      h.clips = {{"music_menu"}, {"music_gameplay"}, {"music_tension"}};
      h.clickClip = {{"click"}, {"click_soft"}};
      sound = &handler;
      shown = &s.CreateObject("Shown");
      shown->AddComponent<AudioSource>().mute = startMuted;
      hidden = &s.CreateObject("Hidden");
      hidden->SetActive(false);  // on a panel that opens later
      hidden->AddComponent<AudioSource>().mute = startMuted;
    });
    SceneObject& k = Make("Kept");
    k.AddComponent<AudioSource>();
    engine.KeepAcrossLoads(k);
    kept = &k;
  }

  void LoadMenu() { ASSERT_TRUE(engine.LoadSceneNow("MainMenu")); }
  static bool Muted(const ObjectHandle& o) { return o->GetComponent<AudioSource>()->mute; }
  // The order is handler, visible, hidden, kept, so a failed comparison shows which kind of source
  // was missed.
  std::vector<bool> MutedAll() const { return {Muted(sound), Muted(shown), Muted(hidden), Muted(kept)}; }
};

TEST_F(MMSoundHandlerTest, TheFirstMenuTurnsSoundOnOnce) {
  LoadMenu();
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 1);
  EXPECT_EQ(prefs.GetInt(keys::kSoundInitialize), 1);
  EXPECT_EQ(MutedAll(), (std::vector<bool>{false, false, false, false}));

  prefs.SetInt(keys::kIsSound, 0);
  LoadMenu();
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0) << "the player's choice is not reset";
}

TEST_F(MMSoundHandlerTest, TheStoredSwitchMutesEverySourceHiddenAndKeptOnesToo) {
  struct Case {
    int isSound;
    bool startMuted;
    bool expectMuted;
  };
  // Marks the first run as done; otherwise the handler would switch the sound on and overwrite the
  // value under test.
  prefs.SetInt(keys::kSoundInitialize, 1);
  // 0 mutes and 1 unmutes, whatever the sources started with. Any other value, here 7, leaves them
  // as they were, so it is tried from both starting states.
  for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{7, true, true}, Case{7, false, false}}) {
    prefs.SetInt(keys::kIsSound, c.isSound);
    startMuted = c.startMuted;
    kept->GetComponent<AudioSource>()->mute = c.startMuted;
    LoadMenu();
    EXPECT_EQ(MutedAll(), std::vector<bool>(4, c.expectMuted)) << "isSound " << c.isSound;
  }
}

TEST_F(MMSoundHandlerTest, MusicReplacesWhatPlayedAndClicksPlayOnTop) {
  LoadMenu();
  MMSoundHandler& h = *MMSoundHandler::Instance.Get();
  AudioSource& music = *sound->GetComponent<AudioSource>();
  EXPECT_EQ(h.source.Get(), &music);
  h.TriggerLSSound();
  EXPECT_EQ(music.clip.name, "music_gameplay");
  h.TriggerMMSound();
  Frames();
  EXPECT_EQ(music.clip.name, "music_menu");
  EXPECT_TRUE(music.IsPlaying());
  h.TriggerClickSoundEffect(1);
  Frames();
  // One voice is the music and the other the click. The clip name is unchanged, so the click did
  // not take the music's place.
  EXPECT_EQ(music.VoiceCount(), 2);
  EXPECT_EQ(music.clip.name, "music_menu");
}

TEST_F(MMSoundHandlerTest, AMissingClipIsReportedAndPlaysNothing) {
  LoadMenu();
  MMSoundHandler& h = *MMSoundHandler::Instance.Get();
  // Leaves just the menu clip. The tension request and the click indices 2 and -1, outside the
  // two-entry list, must then log one error apiece.
  h.clips.resize(1);
  LogCapture log;
  h.TriggerGSSound();
  h.TriggerClickSoundEffect(2);
  h.TriggerClickSoundEffect(-1);
  Frames();
  EXPECT_EQ(log.ErrorCount(), 3u);
  EXPECT_EQ(sound->GetComponent<AudioSource>()->VoiceCount(), 0);
}

}  // namespace
}  // namespace trifront::testing
