#include <cstdio>

#include "engine/scene/Scene.h"

int main() {
  kt::Scene scene;
  scene.Start();
  std::puts("Kind Town: the engine runs; the window comes next.");
  return 0;
}
