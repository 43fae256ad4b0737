#pragma once
// A level-selection panel of the main menu, for either mode: numbered level buttons on pages
// of twelve, open up to the environment's stored progress, the newest open one highlighted.
// A campaign level launches its mission; a deathmatch level opens the roster screen.
//
// Beyond that: locked levels show their lock picture, and a tap on one says briefly in
// `lockedNotice` why it is shut; `pageLabel` reads "2 / 9"; a sideways swipe over the panel
// or the mouse wheel turns the page as the arrows do (and only where they would); a panel of
// one page hides its arrows and its page label.

#include "platform/engine/Registry.h"
#include "platform/ui/PointerHandler.h"

#include <optional>
#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Button;
class Text;
}  // namespace ui

class LevelSelectionScript : public Component, public ui::PointerHandler {
  TRIFRONT_COMPONENT(LevelSelectionScript)
 public:
  static inline Handle<LevelSelectionScript> Instance;  // the last one created
  static constexpr int kLevelsPerPage = 12;
  static constexpr int kLastPage = 8;  // levels 97 to 100

  std::vector<ObjectHandle> levelButtons;  // entry i is level i + 1; child 0 its lock, child 1 its highlight
  std::vector<ObjectHandle> levelText;     // the number label of each button
  std::vector<ObjectHandle> highLighter;   // every highlight
  std::vector<ObjectHandle> screens;       // the pages
  int selectedScreenID = 0;
  int clickedEnvID = 0;                    // [1, 3], from the main menu when the panel opens
  Handle<ui::Button> btnScreenN;
  Handle<ui::Button> btnScreenP;
  Handle<ui::Text> pageLabel;      // "2 / 9"
  Handle<ui::Text> lockedNotice;   // why a tapped level is shut; its object is shown meanwhile
  ObjectHandle lockedNoticeRoot;   // what is shown with the notice (its plate), else its own object
  float noticeSeconds = 2;         // how long the notice stays [> 0]
  float swipeFraction = 0.06f;     // of the screen's width, sideways, that turns a page

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

  void OnLevelClick(int levelID);
  void PScreenClick();
  void NScreenClick();
  void SetScreen(int screenID);
  void checkMode(int modeNum);
  void LockLevels();
  void SetUnLockingStatus(int envID);

  // The campaign page that holds the newest open level; none for a progress outside 1 to 100.
  static std::optional<int> CampaignPageFor(int progress);
  // What the notice says for a tap on a locked level.
  static std::string LockedText(int levelID);

  bool TakesDrags() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnPointerClick(const ui::PointerEventData& e) override;
  void OnEndDrag(const ui::PointerEventData& e) override;
  void OnScroll(const ui::PointerEventData& e, Vec2 steps) override;

 private:
  bool Deathmatch() const;
  int ProgressOf(int envID) const;
  void ShowPage(int page);
  void HighlightNewest(int progress);
  void OpenLevelsUpTo(int progress);
  // Turns one page forward (+1) or back (-1) where that arrow is interactable.
  void TurnPage(int direction);
  void ShowNotice(int levelID);
  void HideNotice();

  double noticeUntil = -1;  // real time the notice goes
  float wheelSteps = 0;     // wheel steps not yet turned into a page
};

}  // namespace trifront
