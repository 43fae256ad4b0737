#pragma once
// A label of the metres between two fixed points, and one-shot door sounds that animation or
// UI events of the level play.

#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Registry.h"

namespace trifront {

class AudioSource;
namespace ui {
class Image;
class Text;
}  // namespace ui

class DestinationDistanceCalculator : public Component {
  TRIFRONT_COMPONENT(DestinationDistanceCalculator)
 public:
  static inline Handle<DestinationDistanceCalculator> instance;  // set when it starts

  ObjectHandle startPoint;
  ObjectHandle endPoint;
  Handle<ui::Text> dis;
  Handle<AudioSource> source;
  ClipRef enterSoundEffect;
  ClipRef doorOpenSound;
  ClipRef doorClip;
  ClipRef doorOpenBG;
  ObjectHandle doorOpeningBar;     // editor data; nothing here reads it
  Handle<ui::Image> fillBarDoor;   // editor data
  bool isDoorOPen = false;         // editor data
  int id = 0;                      // editor data

  void OnStart() override;
  void OnUpdate() override;

  void PlayenterSoundEffect();
  void DoorOpenSound();
  void doorOpenClip();
  void doorBG();

 private:
  void PlayOnce(const ClipRef& clip);
  MetresLabel distance;
};

}  // namespace trifront
