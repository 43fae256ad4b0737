/*
 * Alternates two pairs of pictures, either on a timer of its own or whenever its two operations
 * are called from outside.
 */
#include "game/menus/BtnCampaignAnimationController.h"

#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(BtnCampaignAnimationController, Component) {
  type.Field("images", &BtnCampaignAnimationController::images);
  type.Field("uppperButtonImage", &BtnCampaignAnimationController::uppperButtonImage);
  type.Field("lowerImage", &BtnCampaignAnimationController::lowerImage);
  type.Field("frameSeconds", &BtnCampaignAnimationController::frameSeconds);
  type.Operation("UpperImages", &BtnCampaignAnimationController::UpperImages);
  type.Operation("LowerImages", &BtnCampaignAnimationController::LowerImages);
}

namespace {
void Alternate(const Handle<ui::Image>& image, const SpriteRef& first, const SpriteRef& second) {
  // The current sprite serves as the state, so no counter is kept. An image showing neither
  // picture gets the first one.
  if (ui::Image* i = image.Get()) i->sprite = i->sprite == first ? second : first;
}
}  // namespace

void BtnCampaignAnimationController::OnEnable() {
  // At 0 no timer starts and the swaps are left to the operations; a loop with no wait between
  // swaps would serve no purpose.
  if (frameSeconds > 0) StartSequence(Animate(), "CampaignButtonAnimation");
}

Sequence BtnCampaignAnimationController::Animate() {
  for (;;) {
    // Waiting comes first, so the pictures present at enable stay for one full interval.
    co_await WaitRealSeconds(frameSeconds);
    UpperImages();
    LowerImages();
  }
}

void BtnCampaignAnimationController::UpperImages() { Alternate(uppperButtonImage, images[0], images[1]); }
void BtnCampaignAnimationController::LowerImages() { Alternate(lowerImage, images[2], images[3]); }

}  // namespace trifront
