#pragma once
// Speaks every voice line on a worker thread and publishes the words to the clip library as
// each is ready, so the start of the game never waits for speech: until a line is spoken,
// its synthesized stand-in plays. Made once a sound card is open (headless runs keep the
// stand-ins, which keeps them cheap and their sounds the same from run to run).

#include <atomic>
#include <thread>

namespace trifront {

class VoiceMaker {
 public:
  VoiceMaker();
  // Stops after the line in hand and waits for the worker.
  ~VoiceMaker();
  VoiceMaker(const VoiceMaker&) = delete;
  VoiceMaker& operator=(const VoiceMaker&) = delete;

  // Every line spoken or given up on.
  bool Done() const { return done.load(std::memory_order_acquire); }
  // Blocks until Done (tests).
  void Wait();

 private:
  void Run();

  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  std::thread worker;
};

}  // namespace trifront
