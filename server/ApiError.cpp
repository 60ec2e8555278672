/*
 * Gives each ErrorCode its HTTP status, its stable text name and its English message. One constant
 * table holds all three, and ApiError's accessors look up their part by code through Info. The
 * exception itself therefore carries only the code and the retry delay, and the texts cannot vary
 * with the request that failed.
 */
#include "server/ApiError.h"

#include <array>

namespace kt::server {
namespace {

// One row of the table. The texts are string literals, so the pointers stay valid for the
// program's whole life.
struct ErrorInfo {
  ErrorCode code;
  int status;
  const char* name;
  const char* message;
};

// The array's size is deduced from the rows. A new ErrorCode needs a row here, since the compiler
// does not report a missing one. Rows are found by code, so their order is free except for the
// last, which Info uses as its fallback. Limits quoted in the messages, such as 3 to 20 characters
// for a display name, are plain text and must be changed by hand along with the checks they
// describe.
constexpr std::array kErrors{
    ErrorInfo{ErrorCode::InvalidJson, 400, "invalid_json", "The request body is not valid JSON."},
    ErrorInfo{ErrorCode::InvalidRequest, 400, "invalid_request", "A field is missing or has the wrong type."},
    ErrorInfo{ErrorCode::InvalidDeviceId, 400, "invalid_device_id",
              "The device id must be 16 to 128 letters, digits or the characters . _ : -"},
    ErrorInfo{ErrorCode::UnknownTitle, 400, "unknown_title", "This server does not serve that title."},
    ErrorInfo{ErrorCode::InvalidDisplayName, 400, "invalid_display_name",
              "A display name has 3 to 20 letters, digits, spaces or underscores."},
    ErrorInfo{ErrorCode::UnknownStatistic, 400, "unknown_statistic",
              "The statistic is not one of the title's statistics."},
    ErrorInfo{ErrorCode::InvalidValue, 400, "invalid_value",
              "A statistic value must be a whole number that fits in 32 bits."},
    ErrorInfo{ErrorCode::InvalidKey, 400, "invalid_key",
              "A key has 1 to 64 ASCII letters, digits or underscores."},
    ErrorInfo{ErrorCode::ValueTooLong, 400, "value_too_long", "A value is longer than allowed."},
    ErrorInfo{ErrorCode::InvalidText, 400, "invalid_text", "A text value holds the NUL character."},
    ErrorInfo{ErrorCode::TooManyKeys, 400, "too_many_keys", "The request or the player has too many keys."},
    ErrorInfo{ErrorCode::InvalidPaging, 400, "invalid_paging",
              "start must be 0 or more and max between 1 and 100."},
    ErrorInfo{ErrorCode::InvalidPlayerId, 400, "invalid_player_id", "The player id is not valid."},
    ErrorInfo{ErrorCode::CannotBefriendSelf, 400, "cannot_befriend_self",
              "A player cannot add themselves as a friend."},
    ErrorInfo{ErrorCode::MissingTicket, 401, "missing_ticket", "This call needs a session ticket."},
    ErrorInfo{ErrorCode::InvalidTicket, 401, "invalid_ticket", "The session ticket is not valid."},
    ErrorInfo{ErrorCode::TicketExpired, 401, "ticket_expired",
              "The session ticket has expired; log in again."},
    ErrorInfo{ErrorCode::InvalidOperatorKey, 401, "invalid_operator_key", "The operator key is not valid."},
    ErrorInfo{ErrorCode::Forbidden, 403, "forbidden", "This player may not use that data."},
    ErrorInfo{ErrorCode::OperatorDisabled, 403, "operator_disabled",
              "Operator calls are turned off on this server."},
    ErrorInfo{ErrorCode::NotFound, 404, "not_found", "There is no such resource."},
    ErrorInfo{ErrorCode::MethodNotAllowed, 405, "method_not_allowed",
              "This path does not take that method; Allow lists the ones it takes."},
    ErrorInfo{ErrorCode::AccountNotFound, 404, "account_not_found", "No account belongs to this device."},
    ErrorInfo{ErrorCode::PlayerNotFound, 404, "player_not_found", "No player has that display name."},
    ErrorInfo{ErrorCode::NotFriends, 404, "not_friends", "That player is not in the friends list."},
    ErrorInfo{ErrorCode::DisplayNameTaken, 409, "display_name_taken",
              "Another player already has this display name."},
    ErrorInfo{ErrorCode::AlreadyFriends, 409, "already_friends",
              "That player is already in the friends list."},
    ErrorInfo{ErrorCode::FriendLimitReached, 409, "friend_limit_reached", "The friends list is full."},
    ErrorInfo{ErrorCode::BodyTooLarge, 413, "body_too_large", "The request body is too large."},
    ErrorInfo{ErrorCode::UrlTooLong, 414, "url_too_long", "The request line is too long."},
    ErrorInfo{ErrorCode::RateLimited, 429, "rate_limited", "Too many requests; try again shortly."},
    ErrorInfo{ErrorCode::HeadersTooLarge, 431, "headers_too_large", "The request headers are too large."},
    ErrorInfo{ErrorCode::InternalError, 500, "internal_error", "The server could not complete the request."},
    ErrorInfo{ErrorCode::Unavailable, 503, "unavailable", "The service is not available."},
};

// Searches from the top and returns the first match, so a second row for the same code would never
// be used. InvalidTicket, for example, gives 401 and "invalid_ticket".
const ErrorInfo& Info(ErrorCode code) {
  for (const auto& info : kErrors) {
    if (info.code == code) return info;
  }
  // A code without a row is answered like Unavailable, with 503, so callers get a valid reference
  // in every case.
  return kErrors.back();
}

}  // namespace

int ApiError::Status() const {
  return Info(code_).status;
}
// The view refers to a literal and may be kept after the exception is gone.
std::string_view ApiError::Name() const {
  return Info(code_).name;
}
std::string_view ApiError::Message() const {
  return Info(code_).message;
}
// Returns the short name and not the message. The lookup only reads constants and allocates
// nothing, which keeps the noexcept promise.
const char* ApiError::what() const noexcept {
  return Info(code_).name;
}

}  // namespace kt::server
