/*
 * Checks which components a lookup by class finds on an object, below it and above it. The tree is
 * a root with a recorder, a Beacon and a Probe, and a child with a Listener, so each search has
 * something to find and something to pass over.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "platform/engine/Registry.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// An interface that is no component, reached through a second base.
class Hearing {
 public:
  virtual ~Hearing() = default;
  int heard = 0;
};

// Hearing is the second base, so its part of the object lies at another address than the Component
// part. A lookup has to return the converted pointer.
class Listener : public Component, public Hearing {
  TRIFRONT_COMPONENT(Listener)
};
TRIFRONT_REGISTER(Listener, Component) {}

using ComponentLookup = EngineTest;

TEST_F(ComponentLookup, FindsComponentsOfTheClassItsSubclassesAndInterfacesOnly) {
  SceneObject& root = Make("root");
  SceneObject& child = Make("child", &root);
  AddRecorder(root, "r");
  Beacon& beacon = root.AddComponent<Beacon>();
  Probe& probe = root.AddComponent<Probe>();
  Listener& listener = child.AddComponent<Listener>();

  // The Beacon was added before the Probe and counts as one, so it comes first.
  EXPECT_EQ(root.GetComponent<Probe>(), &beacon) << "a subclass counts, in the order added";
  EXPECT_EQ(root.GetComponent<Beacon>(), &beacon);
  EXPECT_EQ(root.GetComponents<Probe>(), (std::vector<Probe*>{&beacon, &probe}));
  EXPECT_EQ(root.GetComponent<Listener>(), nullptr);
  EXPECT_EQ(root.GetComponent<Hearing>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Hearing>(), static_cast<Hearing*>(&listener)) << "the interface's own address";
  EXPECT_EQ(child.GetComponentInParent<Beacon>(), &beacon);
  // The three on the root are the recorder, the Beacon and the Probe; the search through the
  // children adds the Listener.
  EXPECT_EQ(root.GetComponents<Component>().size(), 3u);
  EXPECT_EQ(root.GetComponentsInChildren<Component>().size(), 4u);
}

}  // namespace
}  // namespace trifront::testing
