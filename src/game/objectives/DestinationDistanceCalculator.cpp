/*
 * Measures the straight-line distance between two objects on every update and hands it to a
 * MetresLabel, which writes it to the label. Separately, four event methods play their own clips
 * through one shared audio source.
 */
#include "game/objectives/DestinationDistanceCalculator.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(DestinationDistanceCalculator, Component) {
  TRIFRONT_FIELDS(startPoint, endPoint, dis, source, enterSoundEffect, doorOpenSound, doorClip, doorOpenBG,
                  doorOpeningBar, fillBarDoor, isDoorOPen, id);
  TRIFRONT_OPERATIONS(PlayenterSoundEffect, DoorOpenSound, doorOpenClip, doorBG);
}

// If several of these start, the last one holds the static handle.
void DestinationDistanceCalculator::OnStart() { instance = this; }

void DestinationDistanceCalculator::OnUpdate() {
  const SceneObject* from = startPoint.Get();
  const SceneObject* to = endPoint.Get();
  // With either point missing, the label is not updated.
  if (from && to) distance.Show(dis, glm::distance(from->GetTransform().Position(), to->GetTransform().Position()));
}

// A missing source or an unset clip means silence, not an error, so a level may leave sounds out.
void DestinationDistanceCalculator::PlayOnce(const ClipRef& clip) {
  if (AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

void DestinationDistanceCalculator::PlayenterSoundEffect() { PlayOnce(enterSoundEffect); }
void DestinationDistanceCalculator::DoorOpenSound() { PlayOnce(doorOpenSound); }
void DestinationDistanceCalculator::doorOpenClip() { PlayOnce(doorClip); }
void DestinationDistanceCalculator::doorBG() { PlayOnce(doorOpenBG); }

}  // namespace trifront
