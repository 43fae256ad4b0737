#pragma once
// Vectors lent out for the length of one operation and kept from call to call, so that a
// steady frame does not allocate. A nested call (a handler that spawns while an object is
// being activated) is lent a vector of its own. Engine-internal.

#include <utility>
#include <vector>

namespace trifront {

template <class T>
class Scratch {
 public:
  class Lease {
   public:
    explicit Lease(Scratch& owner) : owner(owner) {
      if (!owner.spare.empty()) {
        items = std::move(owner.spare.back());
        owner.spare.pop_back();
      }
    }
    ~Lease() {
      items.clear();
      owner.spare.push_back(std::move(items));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return items; }
    std::vector<T>* operator->() { return &items; }

   private:
    Scratch& owner;
    std::vector<T> items;
  };

  Lease Borrow() { return Lease(*this); }

 private:
  std::vector<std::vector<T>> spare;
};

}  // namespace trifront
