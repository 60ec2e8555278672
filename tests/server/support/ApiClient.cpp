/*
 * Sends HTTP requests to one server and turns each answer into a Reply that tests can inspect
 * without handling exceptions. Login and NewPlayer build on Call, which adds the session ticket
 * and passes the request to Send. Those two throw when the server refuses, since a test cannot go
 * on without its player.
 */
#include "tests/server/support/ApiClient.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace kt::test {

std::string Reply::Error() const {
  if (!body.is_object() || !body.contains("error")) return "";
  return body["error"].value("code", "");
}

ApiClient::ApiClient(int port) : client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_read_timeout(30, 0);
  client_->set_connection_timeout(5, 0);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
ApiClient::~ApiClient() = default;
ApiClient::ApiClient(ApiClient&&) noexcept = default;

Reply ApiClient::Send(const std::string& method, const std::string& path, const std::string& body,
                      const Headers& headers) {
  httplib::Request request;
  request.method = method;
  request.path = path;
  for (const auto& [name, value] : headers) request.headers.emplace(name, value);
  // POST and PUT carry the JSON content type even when the body is empty.
  if (!body.empty() || method == "POST" || method == "PUT") {
    request.body = body;
    request.headers.emplace("Content-Type", "application/json");
  }
  Reply reply;
  auto result = client_->send(request);
  // No answer at all leaves status at 0, which no HTTP reply has.
  if (!result) return reply;
  reply.status = result->status;
  reply.text = result->body;
  reply.retryAfter = result->get_header_value("Retry-After");
  reply.body = nlohmann::json::parse(reply.text, nullptr, false);
  if (reply.body.is_discarded()) reply.body = nullptr;
  return reply;
}

Reply ApiClient::Call(const std::string& method, const std::string& path, const std::string& ticket,
                      const nlohmann::json& body) {
  Headers headers;
  if (!ticket.empty()) headers.emplace_back("Authorization", "Bearer " + ticket);
  // A null body means no body; dumping it would send the text "null".
  return Send(method, path, body.is_null() ? "" : body.dump(), headers);
}

TestPlayer ApiClient::Login(const std::string& deviceId) {
  const Reply reply = Call("POST", "/v1/login", "",
                           {{"deviceId", deviceId}, {"titleId", "KindTown"}, {"createAccount", true}});
  if (reply.status != 200) throw std::runtime_error("login failed: " + reply.text);
  return {reply.body["playerId"], reply.body["sessionTicket"]};
}

TestPlayer ApiClient::NewPlayer(const std::string& displayName) {
  // The process id and a counter shared by all clients make each device id new, such as
  // test-device-4711-1 and then test-device-4711-2, so each login creates its own account, even
  // when several test processes run at once.
  static std::atomic<int> devices{0};
  TestPlayer player = Login("test-device-" + std::to_string(getpid()) + "-" + std::to_string(++devices));
  if (!displayName.empty()) {
    const Reply reply = Call("PUT", "/v1/players/" + player.id + "/display-name", player.ticket,
                             {{"displayName", displayName}});
    if (reply.status != 200) throw std::runtime_error("naming failed: " + reply.text);
  }
  return player;
}

}  // namespace kt::test
