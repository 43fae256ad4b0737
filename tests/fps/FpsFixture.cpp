/*
 * Builds the targets that the shooter tests fire at and the probe that records what reaches them.
 * The probe keeps every hit twice: in full for exact checks, and as a short journal line for
 * checks of order.
 */
#include "fps/FpsFixture.h"

namespace trifront::testing {

TRIFRONT_REGISTER(HitProbe, Component) {
  type.Operation("RecordhitByEnemyID", &HitProbe::RecordhitByEnemyID);
  type.Receive(&HitProbe::OnHit);
}

void HitProbe::OnHit(const fps::Hit& hit) {
  hits.push_back(hit);
  // The cast cuts off decimals, so adding 0.5 rounds to the nearest whole: 19.7 reads "hit 20".
  journal.push_back("hit " + std::to_string(static_cast<int>(hit.amount + 0.5f)));
}

float HitProbe::Total() const {
  float sum = 0;
  for (const auto& h : hits) sum += h.amount;
  return sum;
}

BoxCollider& FpsTest::Box(const std::string& name, const Vec3& position, const Vec3& size, SceneObject* parent) {
  SceneObject& o = Make(name, parent);
  // The position is in world space even when there is a parent, so callers add the parent's place
  // themselves.
  o.GetTransform().SetPosition(position);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  Sync();
  return box;
}

HitProbe& FpsTest::Soldier(const std::string& name, const Vec3& feet) {
  SceneObject& root = Make(name);
  root.GetTransform().SetPosition(feet);
  auto& probe = root.AddComponent<HitProbe>();
  // The body covers heights 0 to 1.6 m and the head 1.65 to 1.95 m, so tests aim at 0.8 or 1.8.
  Box("Body", feet + Vec3(0, 0.8f, 0), {0.6f, 1.6f, 0.4f}, &root).Object().SetTag("HitBox");
  Box("Head", feet + Vec3(0, 1.8f, 0), {0.3f, 0.3f, 0.3f}, &root).Object().SetTag("Head");
  return probe;
}

}  // namespace trifront::testing
