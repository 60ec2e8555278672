// A proxy that holds every request for a while before passing it to a server on 127.0.0.1:
//   kt_slow_proxy TARGET_PORT HOLD_MS
// It prints the port it listens on (127.0.0.1, chosen freely), then serves until killed.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// Exits with 2 for a wrong argument count and with 1 when no port can be bound or listening fails.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kt_slow_proxy TARGET_PORT HOLD_MS\n");
    return 2;
  }
  const int target = std::stoi(argv[1]);
  const auto hold = std::chrono::milliseconds(std::stoi(argv[2]));
  httplib::Server server;
  // Handlers run on httplib's worker threads, so the sleep holds back its own request while others
  // can proceed. The client is made anew per call, so held requests share no connection.
  auto forward = [target, hold](const httplib::Request& request, httplib::Response& response) {
    std::this_thread::sleep_for(hold);
    httplib::Client client("127.0.0.1", target);
    httplib::Headers headers;
    if (request.has_header("Authorization"))
      headers.emplace("Authorization", request.get_header_value("Authorization"));
    std::string path = request.path;
    std::string query;
    for (const auto& [key, value] : request.params) query += (query.empty() ? "?" : "&") + key + "=" + value;
    path += query;
    httplib::Result result =
        request.method == "GET"    ? client.Get(path, headers)
        : request.method == "PUT"  ? client.Put(path, headers, request.body, "application/json")
        : request.method == "POST" ? client.Post(path, headers, request.body, "application/json")
                                   : client.Delete(path, headers);
    // An empty result means no reply came back, so it must be answered before result is read. An
    // error status from the target, such as 404, is a full result and passes through.
    if (!result) {
      response.status = 502;
      return;
    }
    response.status = result->status;
    response.set_content(result->body, "application/json");
  };
  const std::string any = ".*";
  server.Get(any, forward);
  server.Put(any, forward);
  server.Post(any, forward);
  server.Delete(any, forward);
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::printf("%d\n", port);
  // listen_after_bind blocks, and a piped stdout is buffered, so without the flush the reader
  // would wait for the port in vain.
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
