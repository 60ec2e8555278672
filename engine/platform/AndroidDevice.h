#pragma once

namespace kt {

// The device's answers that only Android's Java side knows, asked through JNI from SDL's
// activity. Built only for Android; the desktop answers in Platform itself.
class AndroidDevice {
 public:
  // Whether the active network can reach the internet; true when the answer cannot be had, so
  // that the backend's own failures (logged, never stopping play) decide.
  static bool NetworkReachable();
};

}  // namespace kt
