#pragma once
#include <exception>
#include <string_view>

namespace kt::server {

enum class ErrorCode {
  InvalidJson,
  InvalidRequest,
  InvalidDeviceId,
  UnknownTitle,
  InvalidDisplayName,
  UnknownStatistic,
  InvalidValue,
  InvalidKey,
  ValueTooLong,
  InvalidText,
  TooManyKeys,
  InvalidPaging,
  InvalidPlayerId,
  CannotBefriendSelf,
  MissingTicket,
  InvalidTicket,
  TicketExpired,
  InvalidOperatorKey,
  Forbidden,
  OperatorDisabled,
  NotFound,
  MethodNotAllowed,
  AccountNotFound,
  PlayerNotFound,
  NotFriends,
  DisplayNameTaken,
  AlreadyFriends,
  FriendLimitReached,
  BodyTooLarge,
  UrlTooLong,
  RateLimited,
  HeadersTooLarge,
  InternalError,
  Unavailable,
};

// A refusal the client may see: a fixed status, code and English message, never any detail of
// the input or of the server's internals.
class ApiError : public std::exception {
 public:
  explicit ApiError(ErrorCode code) : code_(code) {}
  // A refusal that may be retried after this many seconds (Retry-After).
  ApiError(ErrorCode code, int retryAfterSeconds) : code_(code), retryAfter_(retryAfterSeconds) {}

  ErrorCode Code() const { return code_; }
  int RetryAfter() const { return retryAfter_; }
  int Status() const;
  std::string_view Name() const;
  std::string_view Message() const;
  const char* what() const noexcept override;

 private:
  ErrorCode code_;
  int retryAfter_ = 0;
};

}  // namespace kt::server
