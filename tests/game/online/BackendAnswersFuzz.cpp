// Feeds arbitrary bytes to every reader of the server's answers: whatever the network sends,
// each one either reads a whole value or refuses, and a refusal still gives a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/online/BackendAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kt::BackendAnswers;
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (auto login = BackendAnswers::LoginOf(body);
      login && (login->ticket.empty() || login->result.playerId.empty()))
    __builtin_trap();
  (void)BackendAnswers::ProfileOf(body);
  (void)BackendAnswers::DisplayNameOf(body);
  (void)BackendAnswers::StatisticsOf(body);
  (void)BackendAnswers::DataOf(body);
  (void)BackendAnswers::EntriesOf(body);
  (void)BackendAnswers::FriendsOf(body);
  (void)BackendAnswers::IsObject(body);
  for (int status : {0, 200, 404, 500}) {
    if (BackendAnswers::ErrorOf(status, body).message.empty()) __builtin_trap();
  }
  return 0;
}
