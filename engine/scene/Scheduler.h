#pragma once
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/WalkList.h"

namespace kt {

class Scene;

// Timed waits and sequences on the frame loop: "after 2 s do ...", or a Sequence of waits and
// actions. Time is the scene's frame time: a wait of 2 s started at any point of a frame ends in
// the frame whose Scene::Time() is 2 s later (with headless 1/60 s frames, exactly 120 frames
// on). Steps run in this system's Update, after the components' updates of that frame.
//
// One tied to an owner object ends silently, without running another step, once that object is
// destroyed; it keeps running while the owner is merely inactive. An action that throws is
// logged and the sequence goes on with its next step.
class Scheduler : public SceneSystem {
 public:
  using Id = int;  // 0 names nothing

  explicit Scheduler(Scene& scene) : scene_(scene) {}

  Id After(float seconds, std::function<void()> action);
  Id After(GameObject& owner, float seconds, std::function<void()> action);
  Id Run(Sequence sequence);
  Id Run(GameObject& owner, Sequence sequence);

  // Ends a wait or sequence before its next step; false when it had already ended.
  bool Cancel(Id id);
  // Ends everything tied to this owner.
  void Cancel(const GameObject& owner);
  bool IsPending(Id id) const;
  size_t PendingCount() const;

  void Update(float dt) override;

 private:
  struct Entry {
    Id id;
    ObjectHandle owner;  // unbound for waits that belong to no object
    std::vector<Sequence::Step> steps;
    size_t next = 0;
    double stepStart = 0;  // when the current step began: the previous one's end
    bool ended = false;
  };

  Id Add(GameObject* owner, Sequence sequence);
  void Advance(Entry& entry, double now);

  Scene& scene_;
  WalkList<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace kt
