/*
 * Parses the command line, then runs the app between SDL_Init and SDL_Quit. Exit code 2 means bad
 * arguments and 1 that SDL did not start; otherwise the app's own code is returned.
 */
#include <SDL.h>

#include <iostream>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = kt::CommandLine::Parse(args, error);
  if (!options) {
    std::cerr << "kindtown: " << error << "\n" << kt::CommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << kt::CommandLine::Usage();
    return 0;
  }
  if (options->script) kt::Log::SetMinimumLevel(kt::LogLevel::Warning);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "kindtown: " << SDL_GetError() << "\n";
    return 1;
  }
  int code = 0;
  {
    // The inner scope destroys the app before SDL_Quit.
    kt::App app(std::move(*options));
    code = app.Run();
  }
  SDL_Quit();
  return code;
}
