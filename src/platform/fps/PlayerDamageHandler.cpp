/*
 * Brings both kinds of damage, a full Hit and a bare amount, into Hurt, which lowers health,
 * publishes it to the hub and drives the overlay, the arrow and the sounds. The hurt that empties
 * health marks the player dead and may begin the death step. While that step lasts, OnUpdate holds
 * the inputs at zero and tips the view, until Revive clears it.
 */
#include "platform/fps/PlayerDamageHandler.h"

#include "platform/engine/Time.h"
#include "platform/fps/DamageFlashOverlay.h"
#include "platform/fps/DamageIndicator.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(PlayerDamageHandler, Component) {
  type.Field("MaxHealth", &PlayerDamageHandler::MaxHealth);
  type.Field("CurrentHealth", &PlayerDamageHandler::CurrentHealth);
  type.Field("audioSource", &PlayerDamageHandler::audioSource);
  type.Field("deathSound", &PlayerDamageHandler::deathSound);
  type.Field("hurtSounds", &PlayerDamageHandler::hurtSounds);
  type.Field("damageFlash", &PlayerDamageHandler::damageFlash);
  type.Field("damageIndicator", &PlayerDamageHandler::damageIndicator);
  type.Operation("Damage", &PlayerDamageHandler::Damage);
  type.Operation("Revive", &PlayerDamageHandler::Revive);
  type.Receive(&PlayerDamageHandler::OnHit);
}

void PlayerDamageHandler::OnCreate() {
  hub = GetComponent<PlayerEventHandler>();
  eyes = GetComponentInChildren<PlayerCamera>(true);
  // Hurt divides by MaxHealth, so it is raised to at least 1 before anything uses it.
  MaxHealth = std::max(MaxHealth, 1.0f);
  CurrentHealth = std::clamp(CurrentHealth, 0.0f, MaxHealth);
  if (auto* h = hub.Get()) h->Health.Set(CurrentHealth);
}

void PlayerDamageHandler::OnHit(const Hit& hit) { Hurt(hit); }

void PlayerDamageHandler::Damage(float amount) {
  Hit hit;
  hit.amount = amount;
  hit.kind = DamageKind::Other;
  hit.point = GetTransform().Position() + GetTransform().Forward();
  Hurt(hit);
}

void PlayerDamageHandler::Hurt(const Hit& hit) {
  // The dead test keeps onDeath to one call per life, and a negative amount is refused so that it
  // cannot heal.
  if (dead || !std::isfinite(hit.amount) || hit.amount <= 0) return;
  CurrentHealth = std::max(0.0f, CurrentHealth - hit.amount);
  if (auto* h = hub.Get()) h->Health.Set(CurrentHealth);
  if (auto* flash = damageFlash.Get()) {
    flash->Flash(hit.amount / MaxHealth);
    flash->SetHealthFraction(CurrentHealth / MaxHealth);
  }
  if (auto* arrow = damageIndicator.Get()) {
    const SceneObject* from = hit.attacker.Get();
    // With no attacker to point at, the source is taken as five metres back along the hit's
    // direction.
    arrow->Show(from ? from->GetTransform().Position() : hit.point - hit.direction * 5.0f);
  }
  AudioSource* source = audioSource.Get();
  // The hit that kills plays no hurt sound, which leaves the moment to deathSound.
  if (source && !hurtSounds.empty() && CurrentHealth > 0) {
    const int pick = GetRandom().Range(0, static_cast<int>(hurtSounds.size()));
    source->PlayOneShot(hurtSounds[static_cast<size_t>(pick)], 0.8f);
  }
  if (onHurt) onHurt(hit);
  if (CurrentHealth > 0) return;
  // Set before onDeath is called, so damage dealt from inside it is ignored and IsDead already
  // answers true.
  dead = true;
  if (!onDeath || onDeath()) {
    if (source && deathSound) source->PlayOneShot(deathSound);
    DeathStep();
  }
}

void PlayerDamageHandler::DeathStep() {
  deathStep = true;
  deathTime = GetTime().time;
  if (auto* h = hub.Get()) {
    // Forced, because a stop condition could otherwise keep an activity going after death.
    for (PlayerActivity* a : {&h->Attack, &h->Zoom, &h->Reload, &h->Run, &h->Jump}) a->ForceStop();
    h->moveInput = {0, 0};
    h->lookInput = {0, 0};
  }
}

float PlayerDamageHandler::DeadFor() const {
  // Tests deathStep and not dead: when onDeath returns false the player is dead but this stays 0.
  return deathStep ? static_cast<float>(GetTime().time - deathTime) : 0;
}

void PlayerDamageHandler::Revive() {
  dead = false;
  deathStep = false;
  CurrentHealth = MaxHealth;
  if (auto* h = hub.Get()) h->Health.Set(CurrentHealth);
  if (auto* flash = damageFlash.Get()) flash->SetHealthFraction(1);
  if (PlayerCamera* e = eyes.Get()) e->SetDeathTilt(0);
}

void PlayerDamageHandler::OnUpdate() {
  if (!deathStep) return;
  // The view sinks to the floor and tips over in the first second.
  if (auto* h = hub.Get()) {
    h->moveInput = {0, 0};
    h->lookInput = {0, 0};
  }
  if (PlayerCamera* e = eyes.Get()) e->SetDeathTilt(std::min(DeadFor(), 1.0f));
}

}  // namespace trifront::fps
