// The HTTP/1.1 of the web map's server, as text: a request's head read and
// checked against the server's limits, its target decoded, and an answer
// written whole for one send.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halcyra {

// Longest request target (path and query) accepted, in bytes; longer is 414.
inline constexpr std::size_t MaxTargetBytes = 2048;
// Longest query accepted, in bytes; longer is 414.
inline constexpr std::size_t MaxQueryBytes = 1024;
// Most header bytes (names and values) and header lines accepted; more is
// 431.
inline constexpr std::size_t MaxHeaderBytes = 8192;
inline constexpr std::size_t MaxHeaderCount = 64;

// Longest request line read: the target's limit and room for the method
// and version, so that a target over it is still told apart as 414.
inline constexpr std::size_t MaxRequestLineBytes = MaxTargetBytes + 64;
// Longest head read (request line, header lines, blank line): every head
// within the limits fits; one that does not is over a limit.
inline constexpr std::size_t MaxHeadBytes =
    MaxRequestLineBytes + 2 + MaxHeaderBytes + MaxHeaderCount * 4 + 2;

// A request's head as read: refusal 0 when it is well formed and within the
// limits, else the status to answer with (400, 405, 414, 431) and its reason.
struct RequestHead {
  int refusal = 0;
  std::string reason;
  std::string method;
  std::string target;
  bool http10 = false;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent

  // Returns the value of the first header named name (any case), or null.
  const std::string* Header(std::string_view name) const;
  // Returns how many headers are named name (any case).
  std::size_t HeaderCount(std::string_view name) const;
  // Returns whether the client asks for the connection to stay open.
  bool KeepAlive() const;
  // Returns whether a body follows the head (Content-Length above 0, or
  // Transfer-Encoding).
  bool HasBody() const;
};

// Returns the length of the head at the start of received (through its
// blank line, CRLF or LF line ends), or 0 while it is not complete.
std::size_t HeadLength(std::string_view received);

// Reads head, the text HeadLength measured (empty lines before the request
// line passed over).
RequestHead ReadRequestHead(std::string_view head);

// Returns the status and reason for received, a head not complete that is
// already longer than can be accepted (414 for the request line, else 431;
// 400 for more empty lines before it than a head may hold), or 0 while it
// may still be.
std::pair<int, std::string> OverlongHead(std::string_view received);

// Returns text with each %XX decoded (any other % kept), and each + a blank
// when plusIsBlank.
std::string PercentDecoded(std::string_view text, bool plusIsBlank);

// Splits a query (after the ?) into decoded name and value pairs, in order;
// a pair without = has an empty value.
std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query);

// Returns the reason phrase of status ("OK" for 200).
std::string_view StatusText(int status);

// An answer to write: its head lines are made by AnswerBytes.
struct AnswerParts {
  int status = 200;
  std::string_view contentType;
  std::string_view body;
  bool headOnly = false;   // HEAD: the head of the GET alone
  bool closing = false;    // Connection: close
  std::string_view allow;  // the Allow header, when not empty
};

// Returns the whole answer, head and body, as one text to send.
std::string AnswerBytes(const AnswerParts& answer);

}  // namespace halcyra
