#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneSystem.h"

namespace kt {

class Scene;

// The scene's object pool. Spawn hands out an object of a template, reusing one given back
// earlier when there is one; Release takes an object back: one the pool made is kept for reuse,
// anything else is destroyed (at the end of the frame, as Destroy does).
//
// A kept object waits, inactive, under an inactive holder object at the root. Taking it back
// stops the tweens and scheduled waits on its subtree and hides it (OnHidden runs); handing it
// out again puts its root transform back as the template built it, moves it under the new parent
// and shows it (OnShown runs; OnCreated and OnFirstFrame ran once, when it was first made).
// Whatever else was changed in it stays as it was left.
class ObjectPool : public SceneSystem {
 public:
  explicit ObjectPool(Scene& scene) : scene_(scene) {}

  // An object of the template as the last child of parent, or null (with a warning) when the
  // template builds nothing.
  GameObject* Spawn(const ObjectTemplate& from, GameObject& parent);
  void Release(GameObject& object);
  // Builds one more object of the template to keep while fewer than count wait, so that a screen
  // can fill the pool a frame at a time before it needs it. True when it built one.
  bool Stock(const ObjectTemplate& of, size_t count);
  // Destroys the objects of the template waiting for reuse, for a screen that closes; the holder
  // goes with the last kept object, so that the pool leaves the scene as it found it.
  void Forget(const ObjectTemplate& of);

  // Whether the pool made this object (kept or handed out).
  bool Made(const GameObject& object) const;
  // Objects of the template waiting for reuse.
  size_t KeptCount(const ObjectTemplate& of) const;

  void Update(float) override {}

 private:
  struct Record {
    const void* source;  // the template
    ObjectHandle object;
    RectTransform built;  // the root transform as the template left it
    bool kept = false;
  };
  struct Kept {
    std::shared_ptr<const void> source;  // holds the template, so its address names only it
    std::vector<ObjectHandle> objects;
  };

  const Record* RecordOf(const GameObject& object) const;
  // A new object of the template as the last child of parent, recorded as made; null when the
  // template builds nothing.
  GameObject* Make(const ObjectTemplate& from, GameObject& parent);
  GameObject& Holder();
  void StopTimers(GameObject& object);
  void ForgetDead();

  Scene& scene_;
  std::unordered_map<const GameObject*, Record> made_;
  std::unordered_map<const void*, Kept> kept_;
  ObjectHandle holder_;
};

}  // namespace kt
