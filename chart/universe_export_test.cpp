#include "chart/universe_export.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

// Compares every field of the model that a database sets: the Star Dock,
// the notes and ports in use, and the record of every sector 0..MaxSector.
void ExpectSameUniverse(const Universe& a, const Universe& b, const std::string& what) {
  EXPECT_EQ(a.spaceDock, b.spaceDock) << what;
  ASSERT_EQ(a.noteCount, b.noteCount) << what;
  for (int n = 1; n <= a.noteCount; ++n) {
    EXPECT_EQ(a.notes[n].sector, b.notes[n].sector) << what << " note " << n;
    EXPECT_EQ(std::string(a.notes[n].text, a.notes[n].length),
              std::string(b.notes[n].text, b.notes[n].length))
        << what << " note " << n;
  }
  ASSERT_EQ(a.portCount, b.portCount) << what;
  for (int p = 1; p <= a.portCount; ++p) {
    const PortRecord& x = a.ports[p];
    const PortRecord& y = b.ports[p];
    EXPECT_EQ(x.sector, y.sector) << what << " port " << p;
    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(x.amounts[g], y.amounts[g]) << what << " port " << p;
      EXPECT_EQ(x.percents[g], y.percents[g]) << what << " port " << p;
      EXPECT_EQ(x.secondAmounts[g], y.secondAmounts[g]) << what << " port " << p;
    }
  }
  for (int s = 0; s <= MaxSector; ++s) {
    const SectorRecord& x = a.sectors[s];
    const SectorRecord& y = b.sectors[s];
    ASSERT_EQ(x.warpCount, y.warpCount) << what << " sector " << s;
    for (int j = 1; j <= x.warpCount; ++j) {
      EXPECT_EQ(x.warps[j], y.warps[j]) << what << " sector " << s << " slot " << j;
    }
    EXPECT_EQ(x.portClass, y.portClass) << what << " sector " << s;
    EXPECT_EQ(x.flags, y.flags) << what << " sector " << s;
  }
}

// Exports, writes the export back as a database, reads that, and compares.
void ExpectRoundTrip(const std::string& database, const std::string& what) {
  const auto original = testing::LoadText(database);
  // Through the text of the document, as a script would get it.
  const Json document = Json::parse(ExportUniverse(*original).dump());
  const std::string written = DatabaseTextOfExport(document);
  std::string messages;
  const auto reread = testing::LoadText(written, &messages);
  ExpectSameUniverse(*original, *reread, what);
}

TEST(UniverseExportTest, WritingTheExportBackGivesTheSameUniverse) {
  ExpectRoundTrip(testing::FileText(testing::SamplePath()), "the sample");
  for (unsigned seed = 1; seed <= 8; ++seed) {
    ExpectRoundTrip(testing::GeneratedDatabase(seed), "generated, seed " + std::to_string(seed));
  }
  ExpectRoundTrip(std::string(testing::DatabaseHead), "empty space");
}

// A note of 8-bit characters and blanks at both ends, ports of 4, 7 and 10
// figures, marks with a bit beyond the four named, a refused warp whose slot
// keeps what an earlier line put there, and a line for sector 0.
constexpr std::string_view Awkward =
    "::Corvantis Data file::\r\nSpace Dock: 0\r\n2\r\n"
    "    7  caf\xe9 \x01 end \r\n"
    "  900 \r\n"
    "3\r\n9 -32768 0 32767\r\n7 1 2 3 100 0 50\r\n0 4 5 6 7 8 9 -1 -2 -3\r\n"
    "Sector data starts here...\r\n"
    "7 2 8 9 4 -32767\r\n8 1 7 -1 16384\r\n7 2 0 900 4 -32767\r\n0 1 7 3 8\r\n";

TEST(UniverseExportTest, AwkwardRecordsSurviveTheRoundTrip) {
  ExpectRoundTrip(std::string(Awkward), "awkward records");
}

TEST(UniverseExportTest, ExportsEverySeenSectorWithItsNamedMarks) {
  const auto universe = testing::LoadText(Awkward);
  const Json document = ExportUniverse(*universe);
  EXPECT_TRUE(document["star_dock"].is_null());
  // Sector 0 (its line), 7, 8, 9 (a warp into it, a port record) and 900
  // (a note and a warp into it).
  std::vector<int> sectors;
  for (const Json& sector : document["sectors"]) sectors.push_back(sector["sector"]);
  EXPECT_EQ(sectors, (std::vector<int>{0, 7, 8, 9, 900}));
  const Json& seven = document["sectors"][1];
  EXPECT_EQ(seven, Json::parse(R"({"sector": 7, "explored": true, "warps": [8, 900],
      "port_class": "BBS", "port_class_code": 4, "flags": -32767,
      "marks": ["note"]})"));
  EXPECT_EQ(document["sectors"][2]["marks"], Json::array());
  EXPECT_EQ(document["sectors"][3]["port_class"], nullptr);
  EXPECT_EQ(document["notes"][0],
            Json::parse("{\"sector\": 7, \"text\": \" caf\u00e9 \\u0001 end \"}"));
  EXPECT_EQ(document["ports"][1], Json::parse(R"({"sector": 7, "amounts": {"F": 1, "O": 2, "E": 3},
      "percents": {"F": 100, "O": 0, "E": 50}, "second_amounts": {"F": 1, "O": 2, "E": 3}})"));
}

TEST(ChartJsonTest, EveryByteSurvivesTheTextOfAJsonString) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  const std::string utf8 = JsonText(bytes);
  EXPECT_NO_THROW(Json(utf8).dump());
  std::string back;
  EXPECT_TRUE(TextFromJson(utf8, back));
  EXPECT_EQ(back, bytes);
  for (const char* bad : {"\xe2\x82\xac", "\xc0\x80", "\xc3", "\x80", "\xc3\x28"}) {
    EXPECT_FALSE(TextFromJson(bad, back)) << bad;
  }
}

}  // namespace
}  // namespace halcyra
