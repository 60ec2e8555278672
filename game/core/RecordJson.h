#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kt {

// Written records keep their keys in field order and store floats as 32-bit numbers, so every
// float is written in the shortest form that reads back to the same float (0.1f as 0.1).
using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

// Files are parsed with double precision, so a number too large for a float is refused by the
// field it is meant for, not by the parser.
using ParsedJson = nlohmann::json;

}  // namespace kt
