/*
 * Applies the access rules, passes the work to the store and turns its answers into results or
 * ApiError codes. Login turns a device id into a ticket, and Authenticate turns that ticket back
 * into the Session which the player methods require. Clients name players by public id; the
 * internal id given to the store comes from the Session or from a look-up here. Session look-ups
 * and plain leaderboard pages go through caches, which the methods that change their contents have
 * to clear once the store has accepted the change.
 */
#include "server/Service.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/ApiError.h"
#include "server/Crypto.h"
#include "server/JsonLogSink.h"
#include "server/SessionTicket.h"

namespace kt::server {
namespace {

// The first five pages of the usual size.
constexpr int64_t kKeptLeaderboardDepth = 100;
constexpr size_t kKeptSessions = 100000;

}  // namespace

// The salt is read from the store because device hashes must come out the same after a restart,
// whereas the comparison key may be new in each process: nothing made with it is stored. The
// operator digest is set in the body, since its field is declared before compareKey_ and an
// initialiser would run before that key exists.
Service::Service(Store& store, const Config& config, Clock clock)
    : store_(store),
      config_(config),
      clock_(std::move(clock)),
      parser_(config.limits, config.statistics),
      deviceSalt_(store.DeviceSalt()),
      compareKey_(Crypto::RandomBytes(32)),
      leaderboards_(std::chrono::milliseconds(config.leaderboardCacheMilliseconds), kKeptLeaderboardDepth),
      sessions_(std::chrono::milliseconds(config.sessionCacheMilliseconds), kKeptSessions) {
  // Comparing digests under a random key keeps even the key's length out of the timing.
  if (!config.operatorKey.empty()) operatorDigest_ = Crypto::KeyedHash(compareKey_, config.operatorKey);
}

int64_t Service::SystemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The record's player is left empty because only SignIn learns which player the device belongs to.
// With now at 1000 and a lifetime of 3600 seconds the session expires at 4600, and Authenticate
// refuses it from that very second on.
LoginResult Service::Login(const LoginRequest& request) {
  if (request.titleId != config_.titleId) throw ApiError(ErrorCode::UnknownTitle);
  const std::string deviceHash = Crypto::ToHex(Crypto::KeyedHash(deviceSalt_, request.deviceId));
  const int64_t now = clock_();
  const auto issued = SessionTicket::Issue();
  const SessionRecord session{
      issued.sessionId, {}, issued.saltHex, issued.hashHex, now + config_.ticketLifetimeSeconds};
  const auto outcome = store_.SignIn(deviceHash, request.createAccount, Crypto::ToHex(Crypto::RandomBytes(8)),
                                     session, now, config_.limits.sessionsPerPlayer);
  if (!outcome) throw ApiError(ErrorCode::AccountNotFound);
  // This has to follow SignIn, which may have pruned sessions: cleared earlier, the cache could
  // load a session again just before it is deleted.
  sessions_.ForgetPlayer(outcome->player.id);
  if (outcome->created) {
    JsonLogSink::Event(LogLevel::Information,
                       {{"event", "player_created"}, {"player", outcome->player.publicId}});
  }
  return {outcome->player.publicId, issued.ticket, outcome->created, session.expiresAt};
}

// The cache or the store finds the session by id alone, so the secret is checked on each call,
// kept record or not. A malformed ticket, an unknown session and a wrong secret give the same
// error; expiry is reported only to a caller who has proved the secret.
Session Service::Authenticate(std::string_view ticket) {
  const auto parsed = SessionTicket::Parse(ticket);
  if (!parsed) throw ApiError(ErrorCode::InvalidTicket);
  const auto record =
      sessions_.Find(parsed->SessionId(), [&] { return store_.FindSession(parsed->SessionId()); });
  if (!record || !parsed->Matches(record->saltHex, record->hashHex)) throw ApiError(ErrorCode::InvalidTicket);
  if (clock_() >= record->expiresAt) throw ApiError(ErrorCode::TicketExpired);
  return {record->sessionId, record->player};
}

void Service::CheckOperator(std::string_view key) const {
  // An empty digest means that no operator key is configured, so the check refuses before it looks
  // at the caller's key.
  if (operatorDigest_.empty()) throw ApiError(ErrorCode::OperatorDisabled);
  if (key.empty() || !Crypto::ConstantTimeEqual(Crypto::KeyedHash(compareKey_, key), operatorDigest_)) {
    throw ApiError(ErrorCode::InvalidOperatorKey);
  }
}

// Compares public ids. Callers then use session.player.id, so a write goes to the ticket's own
// player and not to an id taken from the request.
void Service::RequireOwn(const Session& session, const std::string& playerId) const {
  if (playerId != session.player.publicId) throw ApiError(ErrorCode::Forbidden);
}

// Turns a public id into the internal one, provided the caller may read that player. The caller's
// own id needs no store access; for others the friendship must run from the caller to the target,
// so being in someone else's list is not enough.
int64_t Service::Readable(const Session& session, const std::string& playerId) {
  if (playerId == session.player.publicId) return session.player.id;
  // Unknown players and strangers get the same answer, so ids cannot be probed.
  const auto target = store_.FindPlayer(playerId);
  if (!target || !store_.IsFriend(session.player.id, *target)) throw ApiError(ErrorCode::Forbidden);
  return *target;
}

Profile Service::GetProfile(const Session& session, const std::string& playerId) {
  return store_.GetProfile(Readable(session, playerId));
}

std::vector<Statistic> Service::GetStatistics(const Session& session, const std::string& playerId) {
  return store_.GetStatistics(Readable(session, playerId));
}

std::string Service::SetDisplayName(const Session& session, const std::string& playerId,
                                    const DisplayName& name) {
  RequireOwn(session, playerId);
  // The key, not the text, decides whether a name is taken.
  if (!store_.SetDisplayName(session.player.id, name.Text(), name.Key())) {
    throw ApiError(ErrorCode::DisplayNameTaken);
  }
  // Leaderboard rows carry display names, so a rename makes cached pages stale just as a new value
  // does.
  leaderboards_.Invalidate();
  return name.Text();
}

std::vector<Statistic> Service::SetStatistics(const Session& session, const std::string& playerId,
                                              const std::vector<Statistic>& values) {
  RequireOwn(session, playerId);
  auto statistics = store_.SetStatistics(session.player.id, values);
  leaderboards_.Invalidate();
  return statistics;
}

std::vector<Profile> Service::ListFriends(const Session& session, const std::string& playerId) {
  RequireOwn(session, playerId);
  return store_.ListFriends(session.player.id);
}

Profile Service::AddFriend(const Session& session, const std::string& playerId, const DisplayName& name) {
  RequireOwn(session, playerId);
  auto outcome = store_.AddFriend(session.player.id, name.Key(), config_.limits.maxFriends);
  switch (outcome.status) {
    case AddFriendStatus::Added:
      // The profile is a member of a local, which a plain return would copy.
      return std::move(outcome.friendProfile);
    case AddFriendStatus::NotFound:
      throw ApiError(ErrorCode::PlayerNotFound);
    case AddFriendStatus::Self:
      throw ApiError(ErrorCode::CannotBefriendSelf);
    case AddFriendStatus::AlreadyFriends:
      throw ApiError(ErrorCode::AlreadyFriends);
    case AddFriendStatus::LimitReached:
      throw ApiError(ErrorCode::FriendLimitReached);
  }
  // Reached only by a status outside the cases above. The switch has no default, so that compilers
  // can warn when a new status is not handled.
  throw ApiError(ErrorCode::InternalError);
}

void Service::RemoveFriend(const Session& session, const std::string& playerId, const std::string& friendId) {
  RequireOwn(session, playerId);
  const auto target = store_.FindPlayer(friendId);
  // An unknown id and a player who is not a friend give the same error.
  if (!target || !store_.RemoveFriend(session.player.id, *target)) throw ApiError(ErrorCode::NotFriends);
}

void Service::SetUserData(const Session& session, const std::string& playerId, const TextMap& values) {
  RequireOwn(session, playerId);
  if (!store_.SetUserData(session.player.id, values, config_.limits.maxUserDataKeys)) {
    throw ApiError(ErrorCode::TooManyKeys);
  }
}

TextMap Service::GetUserData(const Session& session, const std::string& playerId,
                             const std::vector<std::string>& keys) {
  RequireOwn(session, playerId);
  return store_.GetUserData(session.player.id, keys);
}

std::vector<LeaderboardRow> Service::GetLeaderboard(const std::string& statistic, const Paging& paging) {
  return leaderboards_.Get(statistic, paging.start, paging.max,
                           [&] { return store_.GetLeaderboard(statistic, paging.start, paging.max); });
}

// Goes past the leaderboard cache, since the answer depends on the player asked about.
std::vector<LeaderboardRow> Service::GetLeaderboardAround(const Session& session,
                                                          const std::string& statistic,
                                                          const std::string& playerId, int around) {
  return store_.GetLeaderboardAround(statistic, Readable(session, playerId), around);
}

TextMap Service::GetTitleData(const std::vector<std::string>& keys) {
  return store_.GetTitleData(keys);
}

void Service::SetTitleData(const TextChanges& changes) {
  store_.SetTitleData(changes);
  auto keys = nlohmann::ordered_json::array();
  // The event names the changed keys but not their values. It follows the store call, so a change
  // that throws is not logged as made.
  for (const auto& [key, value] : changes) keys.push_back(key);
  JsonLogSink::Event(LogLevel::Information, {{"event", "title_data_changed"}, {"keys", keys}});
}

// Only a StoreError becomes false; other exceptions pass through to the caller.
bool Service::Healthy() {
  try {
    return store_.Ping();
  } catch (const StoreError& error) {
    JsonLogSink::Event(LogLevel::Error, {{"event", "health_check_failed"}, {"detail", error.what()}});
    return false;
  }
}

}  // namespace kt::server
