#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace kt::test {

struct RawReply {
  int status = 0;  // 0: the connection closed (or timed out) before a whole answer came
  std::string head;
  std::string body;
};

// A plain TCP connection to 127.0.0.1, for sending what a well-behaved client never would:
// broken framing, a header one byte at a time, an endless body.
class RawConnection {
 public:
  using Duration = std::chrono::milliseconds;

  // Throws std::runtime_error when it cannot connect.
  explicit RawConnection(int port);
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  RawConnection(RawConnection&& other) noexcept;
  ~RawConnection();

  // False once the server has closed its end.
  bool Send(std::string_view bytes);
  // Whether an answer or the end of the connection is waiting to be read.
  bool Readable(Duration wait) const;
  // One answer with a Content-Length, waiting at most this long.
  RawReply Read(Duration wait);
  // True when the server closes the connection within the wait; what arrives before is dropped.
  bool ClosedWithin(Duration wait);

 private:
  int fd_ = -1;
  std::string pending_;
};

}  // namespace kt::test
