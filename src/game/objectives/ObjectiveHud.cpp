/*
 * Passes the HUD's button events on to the spot held in plantSpot or detonationSpot; while that
 * handle is empty, a press does nothing.
 */
#include "game/objectives/ObjectiveHud.h"

#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(ObjectiveHud, Component) {
  TRIFRONT_FIELDS(plantUi, plantBar, detonateButton, keysHolder, keyCounter, keyIcon, routeHolder, arrow, distance,
                  doorUi, doorBar);
  TRIFRONT_OPERATIONS(OnPlantDown, OnPlantUp, OnDetonate);
}

// Set at creation, since NavigationManager::OnStart takes its arrow and label from Instance. A
// later HUD replaces an earlier one.
void ObjectiveHud::OnCreate() { Instance = this; }

void ObjectiveHud::OnPlantDown() {
  if (BombAdjuster* spot = plantSpot.Get()) spot->OnButtonDown();
}

void ObjectiveHud::OnPlantUp() {
  if (BombAdjuster* spot = plantSpot.Get()) spot->OnButtonUp();
}

void ObjectiveHud::OnDetonate() {
  if (BombTriggerScript* spot = detonationSpot.Get()) spot->OnBombTrigger(detonateButton.Get());
}

}  // namespace trifront
