/*
 * Turns a raw request target and header list into the lookups the API uses, and builds the JSON
 * body of a refusal. SetTarget cuts the target at its delimiters first and decodes the pieces
 * afterwards, so an encoded delimiter stays data. The lookups scan the fields in order and give an
 * empty result when nothing matches.
 */
#include "server/HttpMessage.h"

#include <nlohmann/json.hpp>

namespace kt::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' that does not start two hex digits stays as it is.
std::string Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own increment passes the '%'.
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

}  // namespace

// The match is exact, so the argument must be in lower case like the stored names. The view points
// into this request and must not outlive it.
std::string_view HttpRequest::Header(std::string_view lowerCaseName) const {
  for (const auto& [name, value] : headers) {
    if (name == lowerCaseName) return value;
  }
  return {};
}

std::string HttpRequest::HeaderList(std::string_view lowerCaseName) const {
  std::string joined;
  for (const auto& [name, value] : headers) {
    if (name != lowerCaseName) continue;
    if (!joined.empty()) joined += ", ";
    joined += value;
  }
  return joined;
}

// A name without a value and an absent name both give an empty string.
std::string HttpRequest::Query(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return {};
}

void HttpRequest::SetTarget(std::string_view target) {
  const size_t mark = target.find('?');
  path = std::string(target.substr(0, mark));
  segments.clear();
  query.clear();
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  // "/v1/a%2Fb" gives "v1" and "a/b". A trailing slash adds an empty last segment, and "/" alone
  // gives one empty segment.
  while (true) {
    const size_t slash = rest.find('/');
    segments.push_back(Decode(rest.substr(0, slash), false));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (mark == std::string_view::npos) return;
  std::string_view pairs = target.substr(mark + 1);
  while (!pairs.empty()) {
    const size_t amp = pairs.find('&');
    const std::string_view pair = pairs.substr(0, amp);
    // "a=1&&b" gives a with "1" and b with an empty value; the empty pair between them is dropped.
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      query.emplace_back(Decode(pair.substr(0, equals), true),
                         equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
    }
    if (amp == std::string_view::npos) break;
    pairs.remove_prefix(amp + 1);
  }
}

HttpResponse HttpResponse::Error(const ApiError& error) {
  HttpResponse response;
  response.status = error.Status();
  response.body = nlohmann::json{{"error", {{"code", error.Name()}, {"message", error.Message()}}}}.dump();
  return response;
}

}  // namespace kt::server
