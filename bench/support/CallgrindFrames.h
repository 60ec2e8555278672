#pragma once
#include <string>

namespace kt {

// Frames counted one by one by callgrind. Under `valgrind --tool=callgrind --collect-atstart=no`
// only the frames run through Measure are collected, each dumped as a part of its own named
// "frame N" and the label; bench/frames reads the parts. Elsewhere it only runs the frame.
class CallgrindFrames {
 public:
  template <typename Frame>
  void Measure(Frame&& frame, const std::string& label = "") {
    Begin();
    frame();
    End(label);
  }
  int Count() const { return count_; }

 private:
  void Begin();
  void End(const std::string& label);

  int count_ = 0;
};

}  // namespace kt
