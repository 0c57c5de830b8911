// The web map's avoided sectors: the avoid and avoid_marked parameters of
// the endpoints become --avoid and --avoid-marked, and no address makes
// the program read a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serve/command_endpoints.h"

namespace halcyra {
namespace {

TEST(AvoidParameters, BecomeTheAvoidOptionsAndNeverNameAFile) {
  struct Case {
    const char* path;
    std::multimap<std::string, std::string> query;
    std::vector<std::string> arguments;  // empty: refused
  };
  const Case cases[] = {
      {"/api/course",
       {{"from", "1"}, {"to", "4"}, {"avoid_marked", "note:mines"}},
       {"course", "db", "--avoid-marked=note:mines", "--json", "--", "1", "4"}},
      {"/api/nearest",
       {{"from", "1"}, {"lane", "1"}, {"avoid", "2,3"}, {"avoid_marked", "fighters"}},
       {"nearest", "db", "--avoid=2,3", "--avoid-marked=fighters", "--lane", "--json", "--", "1"}},
      {"/api/route",
       {{"stops", "1,4"}, {"avoid_marked", "lane"}},
       {"route", "db", "--avoid-marked=lane", "--json", "--", "1", "4"}},
      {"/api/course", {{"from", "1"}, {"to", "4"}, {"avoid", "@/etc/passwd"}}, {}},
      {"/api/route", {{"stops", "1,4"}, {"avoid", "@list"}}, {}},
  };
  for (const Case& c : cases) {
    const CommandEndpoint* endpoint = FindCommandEndpoint(c.path);
    ASSERT_NE(endpoint, nullptr) << c.path;
    const RequestedCommand line = CommandLineOf(*endpoint, {c.path, c.query}, "db");
    if (c.arguments.empty()) {
      EXPECT_EQ(line.error, "query parameter 'avoid' takes sectors, not @FILE") << c.path;
    } else {
      EXPECT_EQ(line.error, "") << c.path;
      EXPECT_EQ(line.arguments, c.arguments) << c.path;
    }
  }
}

}  // namespace
}  // namespace halcyra
