/*
 * Remembers whether the variable was set, so the destructor can restore or remove it.
 */
#include "tests/support/ScopedEnv.h"

#include <stdlib.h>

namespace kt::test {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // Copied, since setenv may invalidate getenv's pointer.
  if (const char* old = getenv(name)) old_ = old;
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

}  // namespace kt::test
