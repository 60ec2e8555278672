/*
 * Moves each timed sequence forward once a frame. After and Run both go through Add, which stamps
 * the new entry with the scene's time, and Update hands the live entries to Advance, which runs
 * every step already due. Both Cancel overloads only set ended; the list drops such entries after
 * its walk, so an action may cancel or add entries during it.
 */
#include "engine/scene/Scheduler.h"

#include <utility>

#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"

namespace kt {
namespace {

// Frame times are sums of floats; a wait that is due within this much counts as done.
constexpr double kTolerance = 1e-5;

}  // namespace

Scheduler::Id Scheduler::After(float seconds, std::function<void()> action) {
  return Run(Sequence().Wait(seconds).Do(std::move(action)));
}

Scheduler::Id Scheduler::After(GameObject& owner, float seconds, std::function<void()> action) {
  return Run(owner, Sequence().Wait(seconds).Do(std::move(action)));
}

Scheduler::Id Scheduler::Run(Sequence sequence) {
  return Add(nullptr, std::move(sequence));
}

Scheduler::Id Scheduler::Run(GameObject& owner, Sequence sequence) {
  return Add(&owner, std::move(sequence));
}

Scheduler::Id Scheduler::Add(GameObject* owner, Sequence sequence) {
  if (owner && owner->IsDestroyed()) return 0;
  const Id id = nextId_++;
  Entry entry{id, owner ? owner->Handle() : ObjectHandle(), std::move(sequence.steps_)};
  entry.stepStart = scene_.Time();
  entries_.Add(std::move(entry));
  return id;
}

bool Scheduler::Cancel(Id id) {
  Entry* entry = entries_.Find(id);
  if (!entry) return false;
  entry->ended = true;
  return true;
}

void Scheduler::Cancel(const GameObject& owner) {
  entries_.ForEach([&owner](Entry& entry) {
    if (entry.owner.Bound() && entry.owner.Get() == &owner) entry.ended = true;
  });
}

bool Scheduler::IsPending(Id id) const {
  const Entry* entry = entries_.Find(id);
  return entry && !entry->owner.Gone();
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  entries_.ForEach([&n](const Entry& entry) { n += entry.owner.Gone() ? 0 : 1; });
  return n;
}

void Scheduler::Advance(Entry& entry, double now) {
  while (!entry.ended && entry.next < entry.steps.size()) {
    if (entry.owner.Gone()) {
      entry.ended = true;
      return;
    }
    Sequence::Step& step = entry.steps[entry.next];
    if (step.action) {
      ++entry.next;
      RunGuarded(step.action, [] { return "A scheduled action"; });
    } else if (step.condition) {
      bool met = false;
      // A condition that throws leaves met false, so it is asked again next frame.
      RunGuarded([&] { met = step.condition(); }, [] { return "A scheduled condition"; });
      if (!met) return;
      ++entry.next;
      entry.stepStart = now;
    } else {
      // Counting from the planned end keeps frame lateness from adding up: waits of 0.5 and 1
      // started at 10.0 end at 10.5 and 11.5, even if the first is noticed at 10.51.
      const double end = entry.stepStart + step.seconds;
      if (now + kTolerance < end) return;
      ++entry.next;
      entry.stepStart = end;
    }
  }
  // Set only after the last step returns, so during its final action a sequence still counts as
  // pending.
  entry.ended = true;
}

void Scheduler::Update(float /*dt*/) {
  const double now = scene_.Time();
  entries_.Walk([this, now](Entry& entry) { Advance(entry, now); });
}

}  // namespace kt
