#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>
#include <string>

#include "server/HttpMessage.h"

namespace kt::server {

class HttpServer;

// One client connection: waits for a request, reads it under the header and body deadlines and
// limits, hands it to the server's request threads and writes the answer; keep-alive repeats.
// Everything runs on the connection's strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server);
  ~HttpConnection();

  void Start();
  // From any thread. A connection between requests or still reading one closes now; one whose
  // request is being served closes after its answer.
  void Shutdown();
  // From any thread: closes whatever it is doing.
  void Abort();
  // From a request thread.
  void Answer(HttpResponse response);

 private:
  enum class State { Idle, Reading, Serving, Closed };

  void WaitForRequest();
  void ReadHeader();
  void ContinueHeader();
  void OnHeader(boost::beast::error_code error);
  void ReadBody();
  void OnBody(boost::beast::error_code error);
  void Dispatch();
  void Write(const HttpResponse& response, bool keepAlive);
  // Answers with an error and closes, after reading what the client was still sending.
  void Refuse(ErrorCode code);
  void Linger();
  void Drain(size_t drained);
  void Close();

  boost::beast::tcp_stream stream_;
  HttpServer& server_;
  std::string peer_;
  State state_ = State::Idle;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  HttpRequest request_;  // what is known of the request being read, also for the log
  boost::beast::http::response<boost::beast::http::string_body> response_;
  bool keepAlive_ = false;
};

}  // namespace kt::server
