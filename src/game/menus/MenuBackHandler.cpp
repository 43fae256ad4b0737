/*
 * Polls the Back action every frame and passes a press down a chain until something uses it, so
 * one press closes one thing. OnUpdate drops presses the SDK has already taken; Back is also a
 * registered operation and can be called without a key press.
 */
#include "game/menus/MenuBackHandler.h"

#include "game/flow/MainMenuManager.h"
#include "game/flow/SceneUi.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/ui/Button.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"

namespace trifront {

TRIFRONT_REGISTER(MenuBackHandler, Component) {
  type.Field("closeButtons", &MenuBackHandler::closeButtons);
  type.Operation("Back", &MenuBackHandler::Back);
}

void MenuBackHandler::OnUpdate() {
  const input::InputSystem* input = GetEngine().GetSystem<input::InputSystem>();
  if (!input || !input->ActionDown(input::actions::kBack)) return;
  const SdkSystem* sdk = GetEngine().GetSystem<SdkSystem>();
  if (sdk && sdk->BackTaken()) return;  // it closed an ad or a service screen over the menu
  Back();
}

void MenuBackHandler::Back() {
  if (SdkSystem* sdk = GetEngine().GetSystem<SdkSystem>()) {
    if (SdkOverlay* overlay = sdk->Overlay(); overlay && overlay->Back()) return;
  }
  // A true result means a button was pressed, and returning here keeps the menu underneath from
  // moving on the same press.
  if (PressFirstShownButton(closeButtons)) return;
  MainMenuManager* menu = MainMenuManager::Instance.Get();
  if (!menu || IsShown(menu->loadingScreen)) return;
  menu->BtnOnBack();
}

}  // namespace trifront
