/*
 * Reads the head of an HTTP request from received bytes and writes the bytes of an answer. While
 * data arrives, HeadLength tells whether the head is complete and OverlongHead whether it has
 * already grown past a limit; ReadRequestHead then splits the complete head and records any
 * refusal in the result instead of throwing. PercentDecoded and QueryPairs decode the parts of a
 * target, and AnswerBytes builds the reply. The functions share no state, so each depends on its
 * arguments alone.
 */
#include "serve/http_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace halcyra {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A token's characters (RFC 9110 tchar).
bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Takes the next line of text (without its CRLF or LF) and moves text past it.
std::string_view TakeLine(std::string_view& text) {
  // Without a newline, npos makes substr take all the rest, and text ends up empty, which ends the
  // caller's loop.
  const std::size_t newline = text.find('\n');
  std::string_view line = text.substr(0, newline);
  text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view PassEmptyLines(std::string_view text) {
  while (text.starts_with("\r\n") || text.starts_with("\n"))
    text.remove_prefix(text[0] == '\r' ? 2 : 1);
  return text;
}

// Whatever was read before the refusal stays in head, so a caller can still see the method or
// headers of a refused request.
RequestHead Refused(RequestHead head, int status, std::string reason) {
  head.refusal = status;
  head.reason = std::move(reason);
  return head;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The first header of that name wins, whatever its case. The pointer is into headers and lasts
// only while they are unchanged.
const std::string* RequestHead::Header(std::string_view name) const {
  for (const auto& [given, value] : headers) {
    if (SameName(given, name)) return &value;
  }
  return nullptr;
}

std::size_t RequestHead::HeaderCount(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(headers.begin(), headers.end(),
                    [name](const auto& header) { return SameName(header.first, name); }));
}

// HTTP/1.1 connections stay open unless the client says close; HTTP/1.0 ones close unless it says
// keep-alive.
bool RequestHead::KeepAlive() const {
  const std::string* connection = Header("Connection");
  if (connection && SameName(Trimmed(*connection), "close")) return false;
  if (http10) return connection && SameName(Trimmed(*connection), "keep-alive");
  return true;
}

// Any value but a plain "0" counts as a body, even one that is not a number.
bool RequestHead::HasBody() const {
  if (Header("Transfer-Encoding")) return true;
  const std::string* length = Header("Content-Length");
  return length && Trimmed(*length) != "0";
}

// Returns the bytes up to and including the blank line, or 0 while it has not arrived. "GET /
// HTTP/1.1\r\n\r\n" has its first newline at 15 and gives 15 + 3 = 18; one CRLF in front makes it
// 20, since skipped bytes count too.
std::size_t HeadLength(std::string_view received) {
  // Empty lines before the request line are passed over, as RFC 9112 asks.
  const std::string_view text = PassEmptyLines(received);
  const std::size_t skipped = received.size() - text.size();
  for (std::size_t newline = text.find('\n'); newline != std::string_view::npos;
       newline = text.find('\n', newline + 1)) {
    if (newline + 1 < text.size() && text[newline + 1] == '\n') return skipped + newline + 2;
    if (newline + 2 < text.size() && text[newline + 1] == '\r' && text[newline + 2] == '\n') {
      return skipped + newline + 3;
    }
  }
  return 0;
}

std::pair<int, std::string> OverlongHead(std::string_view received) {
  const std::string_view text = PassEmptyLines(received);
  // The empty lines allowed before a request are held to the limit of a
  // head too: a client that sends nothing else is refused, not read on.
  if (received.size() - text.size() > MaxHeadBytes) {
    return {400, "empty lines where a request was due"};
  }
  const std::size_t lineEnd = text.find('\n');
  // With no newline yet, all that has come so far counts as the request line, so an endless one is
  // refused before it is complete. Status 0 below means that no limit is passed.
  if ((lineEnd == std::string_view::npos ? text.size() : lineEnd) > MaxRequestLineBytes) {
    return {414, "request target over " + std::to_string(MaxTargetBytes) + " bytes"};
  }
  if (text.size() > MaxHeadBytes) return {431, "request headers too large"};
  return {0, {}};
}

RequestHead ReadRequestHead(std::string_view text) {
  RequestHead head;
  text = PassEmptyLines(text);
  const std::string_view line = TakeLine(text);
  if (line.size() > MaxRequestLineBytes) {
    return Refused(std::move(head), 414,
                   "request target over " + std::to_string(MaxTargetBytes) + " bytes");
  }
  // The target lies between the first and last blank: in "GET /a HTTP/1.1" these are at 3 and 6,
  // giving 6 - 3 - 1 = 2 characters. A further blank would end up inside the target and is refused
  // below.
  const std::size_t firstBlank = line.find(' ');
  const std::size_t lastBlank = line.rfind(' ');
  if (firstBlank == std::string_view::npos || lastBlank == firstBlank) {
    return Refused(std::move(head), 400, "malformed request line");
  }
  head.method = line.substr(0, firstBlank);
  head.target = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
  const std::string_view version = line.substr(lastBlank + 1);
  if (!IsToken(head.method) || head.target.empty() || head.target[0] != '/' ||
      head.target.find(' ') != std::string::npos ||
      (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    return Refused(std::move(head), 400, "malformed request line");
  }
  head.http10 = version == "HTTP/1.0";

  std::size_t headerBytes = 0;
  while (!text.empty()) {
    const std::string_view header = TakeLine(text);
    if (header.empty()) break;
    const std::size_t colon = header.find(':');
    // A line folded onto the one before is refused, as RFC 9112 allows.
    if (colon == std::string_view::npos || !IsToken(header.substr(0, colon))) {
      return Refused(std::move(head), 400, "malformed header line");
    }
    head.headers.emplace_back(header.substr(0, colon), Trimmed(header.substr(colon + 1)));
    headerBytes += head.headers.back().first.size() + head.headers.back().second.size();
  }

  // Tested after the headers are read, so a refused POST still has them, and HasBody can be asked
  // about it. This also puts 405 before the 414 of the target's own limit.
  if (head.method != "GET" && head.method != "HEAD") {
    return Refused(std::move(head), 405, "only GET and HEAD are answered");
  }
  if (head.target.size() > MaxTargetBytes) {
    return Refused(std::move(head), 414,
                   "request target over " + std::to_string(MaxTargetBytes) + " bytes");
  }
  const std::size_t mark = head.target.find('?');
  // The '?' itself is not counted: "/a?b=1" has its mark at 2 and size 6, so the query is 6 - 2 -
  // 1 = 3 bytes.
  if (mark != std::string::npos && head.target.size() - mark - 1 > MaxQueryBytes) {
    return Refused(std::move(head), 414, "query over " + std::to_string(MaxQueryBytes) + " bytes");
  }
  if (headerBytes > MaxHeaderBytes || head.headers.size() > MaxHeaderCount) {
    return Refused(std::move(head), 431, "request headers too large");
  }
  return head;
}

std::string PercentDecoded(std::string_view text, bool plusIsBlank) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be there, so "%4" and "%zz" stay as written, while "%41" gives 4 * 16 + 1 =
    // 65, 'A'. The result is not decoded again: "%2541" becomes "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (text[i] == '+' && plusIsBlank) {
      decoded += ' ';
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Splitting comes before decoding, so an encoded '&' or '=' stays part of its name or value.
// "a=1&&b" gives ("a", "1") and ("b", ""); repeated names are all returned, in order.
std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    pairs.emplace_back(PercentDecoded(pair.substr(0, equals), true),
                       equals == std::string_view::npos
                           ? std::string()
                           : PercentDecoded(pair.substr(equals + 1), true));
  }
  return pairs;
}

std::string_view StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Unknown";
  }
}

std::string AnswerBytes(const AnswerParts& answer) {
  std::string bytes;
  bytes.reserve(192 + (answer.headOnly ? 0 : answer.body.size()));
  bytes += "HTTP/1.1 ";
  bytes += std::to_string(answer.status);
  bytes += ' ';
  bytes += StatusText(answer.status);
  bytes += "\r\n";
  // A 204 has no body, so it gets neither a type nor a length. For a HEAD request the length is
  // still that of the body a GET would get, though the body is left out below.
  if (answer.status != 204) {
    bytes += "Content-Type: ";
    bytes += answer.contentType;
    bytes += "\r\nContent-Length: ";
    bytes += std::to_string(answer.body.size());
    bytes += "\r\n";
  }
  bytes += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
  if (!answer.allow.empty()) {
    bytes += "Allow: ";
    bytes += answer.allow;
    bytes += "\r\n";
  }
  if (answer.closing) bytes += "Connection: close\r\n";
  bytes += "\r\n";
  if (!answer.headOnly && answer.status != 204) bytes += answer.body;
  return bytes;
}

}  // namespace halcyra
