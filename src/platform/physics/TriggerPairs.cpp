/*
 * Turns the overlaps and crossings reported during a step into Enter, Stay and Exit calls on both
 * objects of a pair. Reports gather in scratch lists until EndStep sorts them, compares them with
 * `current` by key and dispatches. Handlers can remove colliders midway, so `current` is the live
 * record: Enter and Stay for overlapping pairs look the pair up there before they go out, while
 * Drop queues its Exits until the dispatch is over.
 */
#include "platform/physics/TriggerPairs.h"

#include "platform/physics/Collider.h"

#include <algorithm>

namespace trifront {

// The smaller index fills the upper half, so both orders give one key: 7 and 3, or 3 and 7, become
// (3 << 32) | 7.
uint64_t TriggerPairs::Key(const Collider& a, const Collider& b) {
  const uint64_t x = a.Id().index, y = b.Id().index;
  return x < y ? (x << 32) | y : (y << 32) | x;
}

void TriggerPairs::AddOverlap(Collider& a, Collider& b) { overlaps.push_back({Key(a, b), &a, &b}); }
void TriggerPairs::AddCrossing(Collider& a, Collider& b) { crossings.push_back({Key(a, b), &a, &b}); }

TriggerPairs::Pair* TriggerPairs::Find(uint64_t key) {
  auto it = std::lower_bound(current.begin(), current.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != current.end() && it->key == key ? &*it : nullptr;
}

void TriggerPairs::EndStep() {
  const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  const auto sameKey = [](const Pair& x, const Pair& y) { return x.key == y.key; };
  for (auto* list : {&overlaps, &crossings}) {
    std::sort(list->begin(), list->end(), byKey);
    list->erase(std::unique(list->begin(), list->end(), sameKey), list->end());
  }
  entering.clear();
  exiting.clear();
  staying.clear();
  // Merge the sorted lists: pairs in both stay, new ones enter, missing ones exit.
  size_t i = 0, j = 0;
  while (i < current.size() || j < overlaps.size()) {
    if (j == overlaps.size() || (i < current.size() && current[i].key < overlaps[j].key)) {
      exiting.push_back(current[i++]);
    } else if (i == current.size() || overlaps[j].key < current[i].key) {
      entering.push_back(overlaps[j++]);
    } else {
      // A fresh overlap starts unannounced. Without carrying the flag over, the pair would get no
      // more Stay events and no Exit.
      overlaps[j].announced = current[i].announced;
      staying.push_back(overlaps[j]);
      ++i, ++j;
    }
  }
  // Crossed within the step, outside at both ends: in and out at once.
  std::erase_if(crossings, [&](const Pair& p) {
    const auto in = [&](const std::vector<Pair>& list) { return std::binary_search(list.begin(), list.end(), p, byKey); };
    return in(overlaps) || in(current);
  });
  // Done before any handler runs, so that Find and Drop act on this step's pairs.
  current.swap(overlaps);
  overlaps.clear();

  dispatching = true;
  for (Pair& p : exiting) {
    if (p.announced) Deliver(Event::Exit, *p.a, *p.b);
  }
  for (const Pair& p : entering) {
    Pair* live = Find(p.key);
    if (!live || live->announced) continue;
    // Set before the call, so that a handler dropping the pair still gets its Exit queued.
    live->announced = true;
    Deliver(Event::Enter, *p.a, *p.b);
  }
  for (const Pair& p : crossings) {
    if (!p.a->InWorld() || !p.b->InWorld()) continue;
    Deliver(Event::Enter, *p.a, *p.b);
    Deliver(Event::Exit, *p.a, *p.b);
  }
  for (const Pair& p : staying) {
    const Pair* live = Find(p.key);
    if (live && live->announced) Deliver(Event::Stay, *p.a, *p.b);
  }
  crossings.clear();
  DrainExits();
}

void TriggerPairs::Drop(const Collider& collider, bool deliverExit) {
  // Stable, because Find's binary search needs the remaining pairs in key order.
  auto leaving = std::stable_partition(current.begin(), current.end(),
                                       [&](const Pair& p) { return p.a != &collider && p.b != &collider; });
  if (deliverExit) {
    for (auto it = leaving; it != current.end(); ++it) {
      // A pair whose Enter never went out ends silently.
      if (it->announced) queuedExits.push_back(*it);
    }
  }
  current.erase(leaving, current.end());
  // Outside a dispatch nothing else would drain the queue, so it happens here.
  if (!dispatching) {
    dispatching = true;
    DrainExits();
  }
}

void TriggerPairs::DrainExits() {
  // Handlers may queue more while these go out.
  for (size_t k = 0; k < queuedExits.size(); ++k) {
    // A copy, as a handler may grow the list and move its storage.
    const Pair p = queuedExits[k];
    Deliver(Event::Exit, *p.a, *p.b);
  }
  queuedExits.clear();
  dispatching = false;
}

void TriggerPairs::Deliver(Event event, Collider& a, Collider& b) {
  auto send = [event](SceneObject& receiver, Collider& other) {
    // By index, up to the count at the start: handlers may add components.
    const auto& components = receiver.Components();
    const size_t n = components.size();
    for (size_t k = 0; k < n && k < components.size(); ++k) {
      Component& c = *components[k];
      if (!c.IsActiveAndEnabled()) continue;
      switch (event) {
        case Event::Enter: c.OnTriggerEnter(other); break;
        case Event::Stay: c.OnTriggerStay(other); break;
        case Event::Exit: c.OnTriggerExit(other); break;
      }
    }
  };
  send(a.Object(), b);
  send(b.Object(), a);
}

}  // namespace trifront
