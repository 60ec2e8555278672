#pragma once

namespace kt {

class ActivityData;
struct Registrations;

// The journal's part of a scene. Layout keys (values not given keep the component's defaults):
//   "activityLog":        {}   the journal screen, its parts named as ActivityLog says
//   "activityRowWindow":  {"spacing"}
//   "activityTabButton":  {"activeSprite", "passiveSprite"}   pictures
// Story operations, on the live journal: AddActivity(text), AddActivity_Arabic(text), each in
// its language's own words. The journal outlives the scene.
void RegisterJournal(Registrations& registrations, ActivityData& journal);

}  // namespace kt
