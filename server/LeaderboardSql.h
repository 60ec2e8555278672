#pragma once

namespace kt::server {

// A player's row and neighbours on one statistic's board, as both stores run it (parameters
// written $1 to $3: the statistic, the player's id, how many either side). Each side is found
// from the player's own place in the board's index, so it costs little wherever the player
// stands (the player's value is read by subqueries rather than a join, so that the index's order
// serves each side's order and limit). Only the count of the players ahead reads every entry of
// the index above the player.
inline constexpr char kLeaderboardAroundSql[] =
    "WITH me AS (SELECT player_id, value FROM statistics WHERE name = $1 AND player_id = $2), "
    "ahead AS (SELECT count(*) AS n FROM statistics s WHERE s.name = $1 "
    "AND s.value >= (SELECT value FROM me) AND (s.value > (SELECT value FROM me) "
    "OR s.player_id < (SELECT player_id FROM me))), "
    "above AS (SELECT s.player_id, s.value FROM statistics s WHERE s.name = $1 "
    "AND s.value >= (SELECT value FROM me) AND (s.value > (SELECT value FROM me) "
    "OR s.player_id < (SELECT player_id FROM me)) ORDER BY s.value, s.player_id DESC LIMIT $3), "
    "below AS (SELECT s.player_id, s.value FROM statistics s WHERE s.name = $1 "
    "AND s.value <= (SELECT value FROM me) AND (s.value < (SELECT value FROM me) "
    "OR s.player_id > (SELECT player_id FROM me)) ORDER BY s.value DESC, s.player_id LIMIT $3), "
    "board AS (SELECT ahead.n - row_number() OVER (ORDER BY above.value, above.player_id DESC) AS position, "
    "above.player_id, above.value FROM above, ahead "
    "UNION ALL SELECT ahead.n, me.player_id, me.value FROM me, ahead "
    "UNION ALL SELECT ahead.n + row_number() OVER (ORDER BY below.value DESC, below.player_id), "
    "below.player_id, below.value FROM below, ahead) "
    "SELECT b.position, p.public_id, p.display_name, b.value FROM board b JOIN players p ON p.id = "
    "b.player_id "
    "ORDER BY b.position";

}  // namespace kt::server
