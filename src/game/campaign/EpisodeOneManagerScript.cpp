/*
 * Turns the crosshair's mesh renderer on or off through two named operations that share
 * SetCrossHair.
 */
#include "game/campaign/EpisodeOneManagerScript.h"

#include "platform/render/MeshRenderer.h"

namespace trifront {

TRIFRONT_REGISTER(EpisodeOneManagerScript, Component) {
  type.Field("crossHair", &EpisodeOneManagerScript::crossHair);
  type.Field("idleCrossHairTexture", &EpisodeOneManagerScript::idleCrossHairTexture);
  // Senders use this exact name, spelling included, so correcting it here alone would break the
  // message.
  type.Operation("DisbleCrossHair", &EpisodeOneManagerScript::DisbleCrossHair);
  type.Operation("EnableCrossHair", &EpisodeOneManagerScript::EnableCrossHair);
}

void EpisodeOneManagerScript::OnStart() { instance = this; }

void EpisodeOneManagerScript::DisbleCrossHair() { SetCrossHair(false); }

void EpisodeOneManagerScript::EnableCrossHair() { SetCrossHair(true); }

void EpisodeOneManagerScript::SetCrossHair(bool on) {
  // An empty handle or an object without a mesh renderer makes the switch do nothing.
  const SceneObject* o = crossHair.Get();
  if (auto* renderer = o ? o->GetComponent<render::MeshRenderer>() : nullptr) renderer->SetEnabled(on);
}

}  // namespace trifront
