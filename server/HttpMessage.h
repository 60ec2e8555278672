#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/ApiError.h"

namespace kt::server {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// A request as the API sees it, read completely and checked against the transport limits.
struct HttpRequest {
  std::string method;
  std::string path;                   // as sent, without the query
  std::vector<std::string> segments;  // the path split at '/', each percent-decoded
  HttpFields query;                   // decoded names and values, in order
  HttpFields headers;                 // names in lower case
  std::string body;
  std::string peer;                 // the address of the connection's other end
  std::string client;               // whom the per-address limits count (see ClientAddress)
  std::vector<std::string> params;  // the segments a route's wildcards matched

  // "" when absent; the first one when repeated.
  std::string_view Header(std::string_view lowerCaseName) const;
  // Every value of a header that may be repeated, joined by ", ".
  std::string HeaderList(std::string_view lowerCaseName) const;
  std::string Query(std::string_view name) const;
  // Splits "path?query" into path, segments and query.
  void SetTarget(std::string_view target);
};

struct HttpResponse {
  int status = 200;
  HttpFields headers;  // besides the JSON content type and the cache rule, which every answer has
  std::string body;

  // The JSON error body of a refusal.
  static HttpResponse Error(const ApiError& error);
};

}  // namespace kt::server
