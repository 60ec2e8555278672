/*
 * Sends raw bytes over a blocking loopback TCP socket and parses only as much HTTP as it takes to
 * cut one answer out of the stream. Read collects into pending_, which outlives the call, so bytes
 * beyond one answer are kept for the next Read. Read and ClosedWithin wait against a fixed
 * deadline, so a slow trickle of bytes cannot prolong them.
 */
#include "tests/server/support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace kt::test {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw std::runtime_error("no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here.
    close(fd_);
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(other.fd_), pending_(std::move(other.pending_)) {
  // The destructor skips -1, so the descriptor is closed once, by its new owner.
  other.fd_ = -1;
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the whole test process.
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

bool RawConnection::Readable(Duration wait) const {
  pollfd entry{fd_, POLLIN, 0};
  return poll(&entry, 1, static_cast<int>(wait.count())) > 0;
}

RawReply RawConnection::Read(Duration wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  RawReply reply;
  while (true) {
    const size_t head_end = pending_.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      const std::string head = pending_.substr(0, head_end);
      size_t length = 0;
      for (const char* name : {"Content-Length: ", "content-length: "}) {
        // Both spellings are 16 characters long, hence the + 16. With neither present, length
        // stays 0 and the answer ends at the blank line.
        if (const size_t at = head.find(name); at != std::string::npos)
          length = std::stoul(head.substr(at + 16));
      }
      if (pending_.size() >= head_end + 4 + length) {
        reply.head = head;
        reply.body = pending_.substr(head_end + 4, length);
        // In "HTTP/1.1 200 OK" the three digits start at offset 9.
        reply.status = head.size() > 12 ? std::stoi(head.substr(9, 3)) : 0;
        pending_.erase(0, head_end + 4 + length);
        return reply;
      }
    }
    const auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(left)) return reply;
    char buffer[16384];
    const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return reply;
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

bool RawConnection::ClosedWithin(Duration wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    const auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(left)) return false;
    char buffer[4096];
    const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return true;
  }
}

}  // namespace kt::test
