#pragma once

namespace kt {

struct Registrations;

// The kid room's part of a scene. Layout keys: "kidRoomPanel" (a building panel's fields),
// "kidRoom" (the room game) and "spwanBugSolver" (beside a Button that restarts the room).
void RegisterKidRoom(Registrations& registrations);

}  // namespace kt
