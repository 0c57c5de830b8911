/*
 * Turns a parsed web request into its answer by trying routes in a fixed order: the page's own
 * files, the icon, then the paths under /api/. An API request first lets the served universe
 * notice a changed file, then takes one snapshot and answers from it, so the version, the universe
 * and the kept answers it reads belong together. The helpers build JSON or plain text from that
 * snapshot, and ask the served universe itself for layout progress, the warning and the first
 * version. Faults in a request become one line of plain text with a 4xx status.
 */
#include "serve/map_site.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/writers/chart_json.h"
#include "chart/writers/diff_answers.h"
#include "serve/command_endpoints.h"
#include "serve/web_assets.h"
#include "team/universe_diff.h"

namespace halcyra {

namespace {

constexpr std::string_view JsonType = "application/json";

// Adds the line end itself, so callers pass the reason without one.
WebAnswer Text(int status, const std::string& line) {
  return WebAnswer{status, "text/plain; charset=utf-8", line + "\n"};
}

// Sends the body as given: a caller that wants a final line end adds it, as VersionAnswer does,
// while documents made elsewhere pass through unchanged.
WebAnswer Json(std::string body) {
  return WebAnswer{200, std::string(JsonType), std::move(body)};
}

// Writes what the layout thread does: null, or {"sectors", "seconds"}.
void WriteProgress(JsonOutput& json, const LayoutProgress& progress) {
  if (!progress.layingOut) {
    JsonNull(json);
    return;
  }
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "sectors");
  JsonNumber(json, progress.sectors);
  JsonKey(json, "seconds");
  // The cast drops the fraction, so 2.9 seconds is told as 2.
  JsonNumber(json, static_cast<long long>(progress.seconds));
  JsonEnd(json);
}

// Both "warning" and "laying_out" are written even when there is nothing to tell, as null, so a
// reader finds the same four keys in each answer.
WebAnswer VersionAnswer(const ServedUniverse& served, const MapSnapshot& snapshot) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "version");
  JsonNumber(json, snapshot.version);
  JsonKey(json, "database");
  JsonString(json, served.DatabaseName());
  JsonKey(json, "warning");
  const std::string warning = served.Warning();
  if (warning.empty()) {
    JsonNull(json);
  } else {
    JsonString(json, warning);
  }
  JsonKey(json, "laying_out");
  WriteProgress(json, served.Progress());
  JsonEnd(json);
  return Json(json.text + "\n");
}

// /api/universe before the map is laid out: 202 and what is being done,
// {"version", "laying_out": {"sectors", "seconds"}}, for the page to ask again.
WebAnswer LayingOutAnswer(const ServedUniverse& served, const MapSnapshot& snapshot) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "version");
  JsonNumber(json, snapshot.version);
  JsonKey(json, "laying_out");
  LayoutProgress progress = served.Progress();
  // Given to the layout thread but not yet begun: about to be.
  if (!progress.layingOut) progress = {true, snapshot.universe->sectorCount, 0.0};
  WriteProgress(json, progress);
  JsonEnd(json);
  return WebAnswer{202, std::string(JsonType), json.text + "\n"};
}

// /api/around/N?depth=D: the sectors within D warps of N, laid out alone.
WebAnswer AroundAnswer(ServedUniverse& served, const MapSnapshot& snapshot,
                       const WebRequest& request) {
  // The caller has matched the prefix, so the substr stays within the path: /api/around/787 leaves
  // "787", and a bare /api/around/ leaves an empty text for the parser to judge.
  const std::string centreText = request.path.substr(std::string_view("/api/around/").size());
  SectorNumber centre = 0;
  const int sectors = snapshot.universe->sectorCount;
  if (!ParseSectorNumber(centreText, sectors, centre)) {
    return Text(400, SectorNumberFault(centreText, sectors));
  }
  int depth = 2;
  for (const auto& [name, value] : request.query) {
    if (name != "depth") return Text(400, "unknown query parameter '" + name + "' (takes: depth)");
    // Compares one character with '1' to '5', so "6" fails on its value and "10" on its length.
    // This holds only while MaxAroundDepth is a single digit; a limit of 10 or more would need the
    // number parsed.
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + MaxAroundDepth) {
      return Text(400, "depth '" + value + "' is not 1 to " + std::to_string(MaxAroundDepth));
    }
    depth = value[0] - '0';
  }
  ServedUniverse::AroundMap map = served.Around(snapshot, centre, depth);
  // The document does double duty: the map's JSON when ok, otherwise the reason, which goes out as
  // plain text.
  if (!map.ok) return Text(500, map.document);
  return Json(std::move(map.document));
}

// /api/changes: the diff answer of the first version against snapshot, the
// bytes of `diff FIRST CURRENT --json`; made once for each version and kept
// with its answers.
WebAnswer ChangesAnswer(const ServedUniverse& served, const MapSnapshot& snapshot,
                        const WebRequest& request) {
  // Refused before the lookup below: the answer is kept under the bare path, so a query let
  // through would be ignored without a word.
  if (!request.query.empty()) {
    return Text(400, "unknown query parameter '" + request.query.begin()->first + "' (takes none)");
  }
  constexpr std::string_view question = "/api/changes";
  // The kept answers belong to the snapshot, not to the server, so a new version is looked up in
  // its own store and cannot be given the differences of an older one.
  if (std::optional<WebAnswer> kept = snapshot.kept.Find(std::string(question))) return *kept;
  const Universe& first = served.First();
  const std::vector<SectorChange> changes = DiffUniverses(first, *snapshot.universe);
  std::ostringstream out;
  WriteDiffJson(DiffReport{first, *snapshot.universe, changes}, out);
  WebAnswer answer = Json(std::move(out).str());
  snapshot.kept.Keep(std::string(question), answer);
  return answer;
}

}  // namespace

WebAnswer AnswerMapRequest(ServedUniverse& served, const WebRequest& request) {
  // Page files are looked up by the whole request path and answered before Refresh, so loading
  // them does not wait for the universe to be read again.
  if (const WebAsset* asset = FindWebAsset(request.path)) {
    return WebAnswer{200, std::string(asset->contentType), std::string(asset->bytes)};
  }
  // Browsers ask for it whatever the page names: no icon there, and no error.
  if (request.path == "/favicon.ico") return WebAnswer{204, "text/plain; charset=utf-8", ""};
  if (!request.path.starts_with("/api/")) return Text(404, "no such page: " + request.path);
  served.Refresh();
  // Held for the whole request: the shared pointer keeps this version alive even if a newer one
  // takes its place while the answer is being made.
  const std::shared_ptr<const MapSnapshot> snapshot = served.Current();
  if (request.path == "/api/universe") {
    // Null until the layout is ready, which is what turns the answer into a 202.
    const std::shared_ptr<const std::string> document = snapshot->Document();
    if (!document) return LayingOutAnswer(served, *snapshot);
    return Json(*document);
  }
  if (request.path == "/api/version") return VersionAnswer(served, *snapshot);
  if (request.path == "/api/changes") return ChangesAnswer(served, *snapshot, request);
  if (request.path.starts_with("/api/around/")) return AroundAnswer(served, *snapshot, request);
  // Tried after the fixed paths, so a command endpoint with one of their names would not be
  // reached.
  if (const CommandEndpoint* endpoint = FindCommandEndpoint(request.path)) {
    return AnswerCommandEndpoint(*endpoint, request, served.DatabaseName(), *snapshot->universe,
                                 snapshot->kept);
  }
  return Text(404, "no such question: " + request.path);
}

}  // namespace halcyra
