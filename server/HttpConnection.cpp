/*
 * Drives one HTTP/1.1 connection as a chain of asynchronous steps, where each completion handler
 * starts the next. WaitForRequest leads through the header and body steps to Dispatch, which
 * passes the request to the server; Answer later posts the response back and Write sends it. Then
 * the chain returns to WaitForRequest or, without keep-alive, drains the socket and closes. Each
 * pending handler holds a shared pointer to the connection, so the object lives as long as a step
 * is outstanding. Because Close can run between two steps, state_ is checked again at the start of
 * most of them.
 */
#include "server/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>

#include "server/HttpServer.h"

namespace kt::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using std::chrono::seconds;

constexpr size_t kReadChunk = 4096;
// After a refusal, what the client still sends is read and dropped for a while, so that closing
// does not reset the connection before the client has read the answer.
constexpr auto kLingerTime = seconds(2);
constexpr size_t kLingerBytes = 1024 * 1024;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string_view View(beast::string_view text) {
  return {text.data(), text.size()};
}

// Changes ASCII letters only, whatever the locale, so header names can be compared byte for byte.
std::string Lower(beast::string_view text) {
  std::string out(text.data(), text.size());
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A request that breaks the protocol, as opposed to a connection that went away.
bool IsParseError(const beast::error_code& error) {
  // The sample supplies Beast's HTTP error category. End of stream and partial message share that
  // category but mean the peer left, so there is nobody to answer.
  const beast::error_code sample = http::error::end_of_stream;
  return error.category() == sample.category() && error != http::error::end_of_stream &&
         error != http::error::partial_message;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpServer& server)
    : stream_(std::move(socket)), server_(server) {
  // A client may already be gone here. The error code keeps remote_endpoint from throwing, and
  // peer_ then stays empty.
  beast::error_code error;
  const auto remote = stream_.socket().remote_endpoint(error);
  if (!error) peer_ = remote.address().to_string();
  stream_.socket().set_option(asio::ip::tcp::no_delay(true), error);
}

// Runs once the last handler or request thread lets go of the connection, and this is what removes
// it from the server's count.
HttpConnection::~HttpConnection() {
  server_.Closed(this);
}

// Separate from the constructor because shared_from_this needs a shared pointer that already owns
// the object.
void HttpConnection::Start() {
  asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

void HttpConnection::Shutdown() {
  asio::post(stream_.get_executor(), [self = shared_from_this()] {
    // A Serving connection is left alone: Answer sees that the server is stopping and turns
    // keep-alive off.
    if (self->state_ == State::Idle || self->state_ == State::Reading) self->Close();
  });
}

void HttpConnection::Abort() {
  asio::post(stream_.get_executor(), [self = shared_from_this()] { self->Close(); });
}

void HttpConnection::Answer(HttpResponse response) {
  asio::post(stream_.get_executor(), [self = shared_from_this(), response = std::move(response)] {
    // An Abort may have closed the connection while the handler was working; the response is then
    // dropped.
    if (self->state_ != State::Serving) return;
    self->Write(response, self->keepAlive_ && !self->server_.Stopping());
  });
}

void HttpConnection::WaitForRequest() {
  if (state_ == State::Closed) return;
  if (server_.Stopping()) return Close();
  state_ = State::Idle;
  // Bytes of a pipelined request may already be here.
  if (buffer_.size() > 0) return ReadHeader();
  // Limits how long the connection may sit without sending a byte; ReadHeader replaces it with the
  // header deadline.
  stream_.expires_after(seconds(server_.Settings().keepAliveSeconds));
  stream_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](beast::error_code error, size_t bytes) {
                            self->buffer_.commit(bytes);
                            if (error) return self->Close();
                            self->ReadHeader();
                          });
}

void HttpConnection::ReadHeader() {
  if (state_ == State::Closed) return;
  state_ = State::Reading;
  // Starting from an empty request keeps a refusal of this one from being reported with the
  // previous one's path or headers.
  request_ = HttpRequest();
  request_.peer = peer_;
  parser_.emplace();
  // One more than ContinueHeader accepts, so the check there decides before the parser's own limit
  // does.
  parser_->header_limit(static_cast<std::uint32_t>(server_.Settings().limits.maxHeaderBytes) + 1);
  parser_->body_limit(server_.Settings().limits.maxBodyBytes);
  // Set once for the whole header. ContinueHeader does not renew it, so sending a few bytes at a
  // time gains no extra time.
  stream_.expires_after(seconds(server_.Settings().headerTimeoutSeconds));
  ContinueHeader();
}

// The whole header is gathered before the parser sees it: the parser applies its own size limit
// to each piece it is given, not to their sum.
void HttpConnection::ContinueHeader() {
  if (state_ == State::Closed) return;
  const std::string_view seen(static_cast<const char*>(buffer_.data().data()), buffer_.size());
  const size_t limit = static_cast<size_t>(server_.Settings().limits.maxHeaderBytes);
  const size_t end = seen.find("\r\n\r\n");
  // The four bytes of the blank line count too. With a limit of 8192, a terminator found at 8188
  // ends the header at exactly 8192 and passes, while one at 8189 is refused. Without a
  // terminator, reading goes on until more than 8192 bytes are held.
  if (end == std::string_view::npos ? seen.size() > limit : end + 4 > limit) {
    const size_t line_end = seen.find("\r\n");
    // If not even the first line ends within the limit, the request target is blamed, otherwise
    // the header fields.
    return Refuse(line_end == std::string_view::npos || line_end > limit ? ErrorCode::UrlTooLong
                                                                         : ErrorCode::HeadersTooLarge);
  }
  if (end == std::string_view::npos) {
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                              self->buffer_.commit(bytes);
                              if (error) return self->Close();
                              self->ContinueHeader();
                            });
    return;
  }
  beast::error_code error;
  // Only the header goes to the parser; body bytes that came with it stay in buffer_ for ReadBody.
  // The view seen points into buffer_, so it must not be used after consume.
  buffer_.consume(parser_->put(asio::buffer(seen.data(), end + 4), error));
  OnHeader(error);
}

void HttpConnection::OnHeader(beast::error_code error) {
  if (state_ == State::Closed) return;
  // A declared length over the body limit is reported once the header is parsed, so method, target
  // and fields can still be recorded for the refusal.
  if (!error || error == http::error::body_limit) {
    const auto& header = parser_->get();
    request_.method = std::string(header.method_string());
    request_.SetTarget(View(header.target()));
    for (const auto& field : header)
      request_.headers.emplace_back(Lower(field.name_string()), View(field.value()));
  }
  if (error == http::error::body_limit) return Refuse(ErrorCode::BodyTooLarge);
  if (IsParseError(error)) return Refuse(ErrorCode::InvalidRequest);
  if (error) return Close();
  const auto& header = parser_->get();
  // Only chunked is understood; any other coding would leave the body's end unknown.
  if (header.count(http::field::transfer_encoding) > 0 && !parser_->chunked())
    return Refuse(ErrorCode::InvalidRequest);
  // Saved now because the parser is gone by the time Answer needs it.
  keepAlive_ = header.keep_alive();
  // A request without a body is complete here; waiting for more would stall until the deadline.
  if (parser_->is_done()) return Dispatch();
  // Such a client holds its body back until told to go on, so the interim answer must be written
  // before the body is read.
  if (beast::iequals(header[http::field::expect], "100-continue")) {
    stream_.expires_after(seconds(server_.Settings().bodyTimeoutSeconds));
    asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                      [self = shared_from_this()](beast::error_code written, size_t) {
                        if (written) return self->Close();
                        self->ReadBody();
                      });
    return;
  }
  ReadBody();
}

void HttpConnection::ReadBody() {
  if (state_ == State::Closed) return;
  stream_.expires_after(seconds(server_.Settings().bodyTimeoutSeconds));
  // Takes what is left in buffer_ before reading the socket. Bytes beyond this request stay there,
  // and WaitForRequest picks them up.
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
}

void HttpConnection::OnBody(beast::error_code error) {
  if (state_ == State::Closed) return;
  if (error == http::error::body_limit) return Refuse(ErrorCode::BodyTooLarge);
  if (IsParseError(error)) return Refuse(ErrorCode::InvalidRequest);
  if (error) return Close();
  Dispatch();
}

void HttpConnection::Dispatch() {
  // No read is started while Serving, so a connection has at most one request with the server and
  // answers keep their order.
  state_ = State::Serving;
  request_.body = parser_->release().body();
  parser_.reset();
  server_.Serve(shared_from_this(), std::move(request_));
}

void HttpConnection::Write(const HttpResponse& response, bool keepAlive) {
  // The response is a member because async_write uses it until its handler runs.
  response_ = {};
  response_.version(11);
  response_.result(static_cast<unsigned>(response.status));
  response_.set(http::field::content_type, "application/json; charset=utf-8");
  response_.set(http::field::cache_control, "no-store");
  // set replaces a field of the same name, so a response's own headers override the two defaults
  // above.
  for (const auto& [name, value] : response.headers) response_.set(name, value);
  response_.body() = response.body;
  response_.keep_alive(keepAlive);
  // Sets the Content-Length from the body, so it must follow the body assignment.
  response_.prepare_payload();
  stream_.expires_after(seconds(server_.Settings().bodyTimeoutSeconds));
  http::async_write(stream_, response_,
                    [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
                      if (error) return self->Close();
                      if (!keepAlive) return self->Linger();
                      self->WaitForRequest();
                    });
}

void HttpConnection::Refuse(ErrorCode code) {
  const ApiError error(code);
  server_.Refused(request_, error);
  // Counts as Serving so that a Shutdown lets the error answer go out first.
  state_ = State::Serving;
  parser_.reset();
  // Keep-alive is off because the refused request may not have been read to its end, and its
  // remains would be taken for the next request.
  Write(HttpResponse::Error(error), false);
}

void HttpConnection::Linger() {
  if (state_ == State::Closed) return;
  beast::error_code ignored;
  // Closing only the sending side tells the client that the answer is complete, while its own data
  // can still be received.
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  state_ = State::Idle;  // a stop may close it at once
  buffer_.clear();
  // One deadline for the whole drain; Drain does not renew it.
  stream_.expires_after(kLingerTime);
  Drain(0);
}

void HttpConnection::Drain(size_t drained) {
  stream_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this(), drained](beast::error_code error, size_t bytes) {
                            self->buffer_.clear();
                            // With 1045000 bytes dropped so far, another 4096 make 1049096, which
                            // is over the 1048576 allowed, and the connection closes.
                            if (error || drained + bytes > kLingerBytes) return self->Close();
                            self->Drain(drained + bytes);
                          });
}

void HttpConnection::Close() {
  // Several paths can lead here, such as a stop and a failing read, and only the first one acts.
  if (state_ == State::Closed) return;
  state_ = State::Closed;
  // The parser and the buffer stay: a stop can close a connection whose read has completed and
  // whose handler is still queued, and that handler feeds what it read to the parser first.
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  // Cancels pending operations. Their handlers still run, find the state Closed and release their
  // references, which lets the destructor run.
  stream_.close();
}

}  // namespace kt::server
