/*
 * Reuses objects built from templates, using two tables. One records by address what the pool
 * built; the other lists, by template source, what waits under the inactive holder. Spawn takes
 * from the waiting list and falls back on Make, while Release and Stock add to it. Objects can
 * also be destroyed outside the pool, so handles are checked on use and Make sweeps out dead
 * records.
 */
#include "engine/pool/ObjectPool.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/Tweener.h"

namespace kt {

const ObjectPool::Record* ObjectPool::RecordOf(const GameObject& object) const {
  const auto found = made_.find(&object);
  // An address can come back for a new object after a made one was destroyed elsewhere.
  return found != made_.end() && found->second.object.Get() == &object ? &found->second : nullptr;
}

bool ObjectPool::Made(const GameObject& object) const {
  return RecordOf(object) != nullptr;
}

size_t ObjectPool::KeptCount(const ObjectTemplate& of) const {
  const auto found = kept_.find(of.source_.get());
  if (found == kept_.end()) return 0;
  size_t n = 0;
  for (const ObjectHandle& handle : found->second.objects) {
    const GameObject* object = handle.Get();
    n += object && !object->IsDestroyed() ? 1 : 0;
  }
  return n;
}

GameObject& ObjectPool::Holder() {
  // The handle can still lead to a holder that is marked destroyed but not yet freed, so both are
  // checked and a new one is made in either case.
  if (GameObject* holder = holder_.Get(); holder && !holder->IsDestroyed()) return *holder;
  GameObject& holder = scene_.Root().AddChild("ObjectPool");
  holder.SetActive(false);
  holder_ = holder.Handle();
  return holder;
}

GameObject* ObjectPool::Spawn(const ObjectTemplate& from, GameObject& parent) {
  const void* source = from.source_.get();
  if (auto kept = kept_.find(source); kept != kept_.end()) {
    auto& objects = kept->second.objects;
    // Takes the object given back last. Entries whose object is gone, destroyed or no longer
    // marked as kept are dropped on the way.
    while (!objects.empty()) {
      GameObject* object = objects.back().Get();
      objects.pop_back();
      auto record = object ? made_.find(object) : made_.end();
      if (record == made_.end() || object->IsDestroyed() || !record->second.kept) continue;
      record->second.kept = false;
      object->Transform().CopyValuesFrom(record->second.built);
      object->SetParent(parent);
      // Comes last, so that the object is shown only with its transform reset and under its new
      // parent.
      object->SetActive(true);
      return object;
    }
  }

  return Make(from, parent);
}

GameObject* ObjectPool::Make(const ObjectTemplate& from, GameObject& parent) {
  std::unique_ptr<GameObject> built = from.Build();
  if (!built) {
    Log::Warning("The pool could not spawn " +
                 (from.Name().empty() ? std::string("an object") : from.Name()));
    return nullptr;
  }
  // Records are added only in this method, so sweeping here keeps dead ones from piling up.
  ForgetDead();
  const void* source = from.source_.get();
  // Saved before AddChild, because joining the scene runs hooks that may move the object.
  RectTransform initial = built->Transform();
  GameObject& object = parent.AddChild(std::move(built));
  made_.insert_or_assign(&object, Record{source, object.Handle(), initial, false});
  if (!kept_.contains(source)) kept_.emplace(source, Kept{from.source_, {}});
  return &object;
}

bool ObjectPool::Stock(const ObjectTemplate& of, size_t count) {
  // One object for each call: with count 3 and one waiting, two calls build and return true and
  // the third returns false. A template that builds nothing also gives false, so a loop on the
  // result ends.
  if (KeptCount(of) >= count) return false;
  // Made straight under the inactive holder, so it is not shown on its way into the pool.
  GameObject* object = Make(of, Holder());
  if (!object) return false;
  made_.at(object).kept = true;
  kept_.at(of.source_.get()).objects.push_back(object->Handle());
  return true;
}

void ObjectPool::Forget(const ObjectTemplate& of) {
  if (auto kept = kept_.find(of.source_.get()); kept != kept_.end()) {
    for (const ObjectHandle& handle : kept->second.objects) {
      if (GameObject* object = handle.Get()) object->Destroy();
    }
    kept_.erase(kept);
  }
  // The holder is shared by all templates, so one live object waiting for another template is
  // enough to keep it.
  for (const auto& [source, kept] : kept_) {
    for (const ObjectHandle& handle : kept.objects) {
      if (const GameObject* object = handle.Get(); object && !object->IsDestroyed()) return;
    }
  }
  if (GameObject* holder = holder_.Get()) holder->Destroy();
}

void ObjectPool::Release(GameObject& object) {
  const auto found = made_.find(&object);
  // An object the pool did not make is destroyed. A record found under its address but holding
  // another handle is left from an earlier object and goes too.
  if (found == made_.end() || found->second.object.Get() != &object) {
    if (found != made_.end()) made_.erase(found);
    object.Destroy();
    return;
  }
  Record& record = found->second;
  // A second Release of a kept object must do nothing: listed twice, it could be handed to two
  // callers.
  if (record.kept || object.IsDestroyed()) return;
  // Set before the object is hidden, so that a Release of it made during the hiding returns at the
  // check above.
  record.kept = true;
  StopTimers(object);
  object.SetActive(false);
  object.SetParent(Holder());
  kept_[record.source].objects.push_back(object.Handle());
}

// Walks the whole subtree, since children can have tweens and waits of their own; a scene without
// either system skips that part.
void ObjectPool::StopTimers(GameObject& object) {
  if (auto* tweener = scene_.FindSystem<Tweener>()) tweener->Cancel(object);
  if (auto* scheduler = scene_.FindSystem<Scheduler>()) scheduler->Cancel(object);
  for (size_t i = 0; i < object.ChildCount(); ++i) StopTimers(*object.Child(i));
}

void ObjectPool::ForgetDead() {
  std::erase_if(made_, [](const auto& entry) { return !entry.second.object; });
}

}  // namespace kt
