#pragma once

namespace kt {

struct Registrations;

// The online screens' layout components: the leaderboard's rows, the friends screen and its
// cards, the leaderboard screen and the start-up sign-in.
void RegisterOnline(Registrations& registrations);

}  // namespace kt
