#include "game/flow/ConsentScript.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/flow/LinkToast.h"
#include "game/flow/SceneLoading.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkConfig.h"

namespace trifront {

TRIFRONT_REGISTER(ConsentScript, Component) {
  type.Field("nextSceneIndex", &ConsentScript::nextSceneIndex);
  type.Field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink);
  type.Field("TermConditionsLink", &ConsentScript::TermConditionsLink);
  type.Field("dialog", &ConsentScript::dialog);
  type.Field("devMode", &ConsentScript::devMode);
  type.Operation("Yes", &ConsentScript::Yes);
  type.Operation("No", &ConsentScript::No);
  type.Operation("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
  type.Operation("openTermPolicy", &ConsentScript::openTermPolicy);
}

namespace {
// The ads-ready handler, kept by the engine. It must outlive the consent scene: a returning
// player passes straight through to the menu, which replaces this scene before the SDK
// reports back, and a handler that died with the scene would leave no ad loaded for the
// first placements.
struct AdsReadyHandler {
  Connection connection;
};
}  // namespace

void ConsentScript::OnStart() {
  Engine& engine = GetEngine();
  std::string appKey;
  if (const SdkConfig* config = engine.GetService<SdkConfig>()) {
    appKey = config->adAppKey;
    // Either may turn development mode on for a developer; neither turns the scene's off.
    devMode = devMode || config->adDevelopment;
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = config->privacyPolicyAddress;
    if (TermConditionsLink.empty()) TermConditionsLink = config->termsAddress;
  }
  if (AdMediation* ads = engine.GetService<AdMediation>()) {
    engine.Owned<AdsReadyHandler>().connection = ads->Events().initialised.Connect([ads] {
      ads->LoadInterstitial();
      ads->LoadRewardedVideo();
    });
    // Consent is given to the SDK before the dialog is answered; the answer only decides
    // whether the dialog comes back.
    ads->Initialise({appKey, devMode, true, AdPlatform::Google});
  }
  if (Analytics* analytics = engine.GetService<Analytics>()) analytics->Initialise();

  dialog = Object().ChildCount() > 0 ? Object().Child(0) : nullptr;
  if (GamePrefs(engine).GetInt(keys::kIsFirstTime) != 0) {
    No();
    return;
  }
  if (SceneObject* d = dialog.Get()) d->SetActive(true);
}

void ConsentScript::Yes() {
  GamePrefs(GetEngine()).SetInt(keys::kIsFirstTime, 1);
  LeaveScene();
}

void ConsentScript::No() { LeaveScene(); }

void ConsentScript::LeaveScene() {
  if (IsLoading(asyncLoad)) return;  // a second tap while the menu loads
  asyncLoad = GetEngine().LoadSceneAsync(nextSceneIndex);
  if (!asyncLoad) return;  // no such build index, logged; the dialog stays usable
  if (SceneObject* d = dialog.Get()) d->SetActive(false);
}

void ConsentScript::openPrivacyPolicy() { OpenLink(PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { OpenLink(TermConditionsLink); }

void ConsentScript::OpenLink(const std::string& url) { LinkToast::Open(GetEngine(), url); }

}  // namespace trifront
