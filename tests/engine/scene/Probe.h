#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kt::test {

using Journal = std::vector<std::string>;

// Records every hook it receives as "<object>:<hook>" in a shared journal, and can run an action
// inside any hook (keyed by the hook's journal word) to do what game code does there.
class Probe : public Component {
 public:
  explicit Probe(Journal& journal) : journal_(&journal) {}

  std::map<std::string, std::function<void()>> on;
  int value = 0;  // a field for copies to carry

  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Probe>(*journal_);
    copy->value = value;
    return copy;
  }

 protected:
  void OnCreated() override { Note("created"); }
  void OnShown() override { Note("shown"); }
  void OnHidden() override { Note("hidden"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFixedUpdate(float) override { Note("fixed"); }
  void OnUpdate(float) override { Note("update"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const std::string& hook) {
    journal_->push_back(Owner().Name() + ":" + hook);
    // A copy, so that an action may remove itself from the map.
    if (auto found = on.find(hook); found != on.end()) std::function<void()>(found->second)();
  }
  Journal* journal_;
};

// The journal without the per-frame entries, for tests about the other hooks.
inline Journal WithoutFrames(const Journal& journal) {
  Journal kept;
  for (const auto& entry : journal) {
    if (!entry.ends_with(":update") && !entry.ends_with(":fixed")) kept.push_back(entry);
  }
  return kept;
}

}  // namespace kt::test
