/*
 * Checks the short note shown when a link is opened: it appears for accepted addresses, runs on
 * real time and is reused between taps.
 */
#include "game/GameTest.h"
#include "game/flow/LinkToast.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class LinkToastTest : public GameTest {
 protected:
  const SceneObject* Note() const {
    const SceneObject* root = engine.FindPath("LinkToast");
    return root ? root->FindChild("Note") : nullptr;
  }
  bool NoteShown() const { return Note() && Note()->ActiveSelf(); }
};

TEST_F(LinkToastTest, AnOpenedLinkSaysSoForAMomentEvenWhileTheGameIsPaused) {
  // A scale of 0 stops game time, so the note can disappear only if its countdown ignores the
  // scale.
  engine.GetTime().SetTimeScale(0);
  EXPECT_TRUE(LinkToast::Open(engine, "https://example.com/page"));
  EXPECT_EQ(sdk.RecordedUrls()->Opened(), std::vector<std::string>{"https://example.com/page"});
  EXPECT_TRUE(NoteShown());
  Frames(60);  // one real second
  EXPECT_TRUE(NoteShown());
  EXPECT_TRUE(LinkToast::Open(engine, "https://example.com/other"));  // a second tap shows it afresh
  Frames(60);
  EXPECT_TRUE(NoteShown());
  // The second tap came at 1 s. The note was still up at 2 s and must be gone 100 frames, about
  // 1.7 s, after that tap.
  Frames(40);
  EXPECT_FALSE(NoteShown());
  size_t notes = 0;
  for (const auto& root : engine.KeptObjects().Roots()) notes += root->Name() == "LinkToast";
  EXPECT_EQ(notes, 1u);
}

TEST_F(LinkToastTest, ARefusedAddressShowsNothing) {
  LogCapture log;
  EXPECT_FALSE(LinkToast::Open(engine, "file:///etc/passwd"));
  EXPECT_FALSE(NoteShown());
  EXPECT_EQ(log.ErrorCount(), 1u);
}

}  // namespace
}  // namespace trifront::testing
