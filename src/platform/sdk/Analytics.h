#pragma once
// The analytics SDK as the game sees it: initialise once, then send progression events of a
// status and a text. Events sent before initialisation are dropped, as the real SDK does.

#include <string_view>

namespace trifront {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialise() = 0;
  virtual bool IsInitialised() const = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view text) = 0;
};

}  // namespace trifront
