#pragma once
// The first scene's component: starts the ad-mediation and analytics SDKs, then shows the
// consent dialog until the player has accepted it once, and opens the main menu.

#include "platform/engine/Registry.h"
#include "platform/sdk/Connection.h"

#include <memory>
#include <string>

namespace trifront {

class ConsentScript : public Component {
  TRIFRONT_COMPONENT(ConsentScript)
 public:
  int nextSceneIndex = 1;          // build index opened after the dialog
  std::string PrivacyPolicyLink;   // empty: the configured privacy-policy address
  std::string TermConditionsLink;  // empty: the configured terms address
  ObjectHandle dialog;             // the first child of this object, taken at start
  bool devMode = false;            // the SDK's development flag; the configuration may also set it

  void OnStart() override;

  void Yes();  // accept: remembered, the dialog never shows again
  void No();   // decline: nothing is stored, so the dialog shows again on the next launch
  void openPrivacyPolicy();
  void openTermPolicy();

 private:
  void OpenLink(const std::string& url);
  void LeaveScene();

  std::shared_ptr<SceneLoad> asyncLoad;
};

}  // namespace trifront
