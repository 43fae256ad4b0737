#pragma once
// The trigger pairs of one world and the events they raise (the rules are in PhysicsSystem.h).
// Each fixed step the world reports what overlaps at the end of the step and what a mover's
// swept shape crossed; EndStep compares that with the pairs it had and delivers the events.
// A collider leaving the world drops its pairs at once with Exit events. Handlers may enable,
// disable or destroy colliders: events raised meanwhile wait until the current ones are out.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront {

class Collider;

class TriggerPairs {
 public:
  void AddOverlap(Collider& a, Collider& b);
  void AddCrossing(Collider& a, Collider& b);
  void EndStep();

  // The collider leaves the world: its pairs end, with Exit events when deliverExit.
  void Drop(const Collider& collider, bool deliverExit);
  void Clear() { current.clear(); }

  size_t Count() const { return current.size(); }

 private:
  enum class Event { Enter, Stay, Exit };
  struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool announced = false;  // Enter was delivered
  };
  static uint64_t Key(const Collider& a, const Collider& b);
  static void Deliver(Event event, Collider& a, Collider& b);
  Pair* Find(uint64_t key);
  void DrainExits();

  std::vector<Pair> current;  // sorted by key
  // Scratch lists, kept to avoid allocating in a steady step.
  std::vector<Pair> overlaps, crossings, entering, exiting, staying, queuedExits;
  bool dispatching = false;
};

}  // namespace trifront
