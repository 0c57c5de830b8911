#include "chart/writers/export_answers.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_fixture.h"
#include "universe/database_writer.h"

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

// The 8-bit characters of a string of the export: each character stands
// for the byte of its code.
std::string Bytes(const std::string& utf8) {
  std::string bytes;
  const std::u32string codes = [&utf8] {
    std::u32string result;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      if (lead < 0x80) {
        result += lead;
      } else {
        EXPECT_EQ(lead & 0xE0, 0xC0) << "a character beyond code 255";
        result += static_cast<char32_t>(((lead & 0x1F) << 6) | (utf8[++i] & 0x3F));
      }
    }
    return result;
  }();
  for (const char32_t code : codes) {
    EXPECT_LT(code, 256u);
    bytes += static_cast<char>(code);
  }
  return bytes;
}

// A database written from the export document alone, as a script that has
// only the export would write it.
std::string DatabaseFromExport(const testing::Json& document) {
  std::string text = "::Corvantis Data file::\r\n";
  const testing::Json& dock = document.at("star_dock");
  text += "Space Dock: " + std::to_string(dock.is_null() ? 0 : dock.get<int>()) + "\r\n";
  text += std::to_string(document.at("notes").size()) + "\r\n";
  for (const testing::Json& note : document.at("notes")) {
    char sector[16];
    std::snprintf(sector, sizeof sector, "%5d ", note.at("sector").get<int>());
    text += sector + Bytes(note.at("text").get<std::string>()) + "\r\n";
  }
  text += std::to_string(document.at("ports").size()) + "\r\n";
  for (const testing::Json& port : document.at("ports")) {
    text += std::to_string(port.at("sector").get<int>());
    for (const char* figures : {"amounts", "percents", "second_amounts"}) {
      for (const char* good : {"F", "O", "E"}) {
        text += ' ' + std::to_string(port.at(figures).at(good).get<int>());
      }
    }
    text += "\r\n";
  }
  text += "Sector data starts here...\r\n";
  for (const testing::Json& sector : document.at("sectors")) {
    const testing::Json& warps = sector.at("warps");
    text += std::to_string(sector.at("sector").get<int>()) + ' ' + std::to_string(warps.size());
    for (const testing::Json& warp : warps) text += ' ' + std::to_string(warp.get<int>());
    text += ' ' + std::to_string(sector.at("port_class_code").get<int>()) + ' ' +
            std::to_string(sector.at("flags").get<int>()) + "\r\n";
  }
  return text;
}

// Both ways back to a database: from the export document, and by the
// database writer; each must read to the universe it came from.
void ExpectRoundTrip(const std::string& database, const std::string& what) {
  const auto original = testing::UniverseFromDatabase(database);
  JsonOutput json;
  WriteExport(*original, json);
  const testing::Json document = testing::Json::parse(json.text);
  ExpectSameUniverse(*original, *testing::UniverseFromDatabase(DatabaseFromExport(document)),
                     what + ", from the export");
  std::string written;
  WriteDatabaseText(*original, written);
  ExpectSameUniverse(*original, *testing::UniverseFromDatabase(written), what + ", written back");
}

TEST(UniverseExportTest, WritingTheExportBackGivesTheSameUniverse) {
  ExpectRoundTrip(testing::ReadFileBytes(testing::SamplePath()), "the sample");
  for (unsigned seed = 1; seed <= 8; ++seed) {
    ExpectRoundTrip(testing::GeneratedDatabase(seed), "generated, seed " + std::to_string(seed));
  }
  ExpectRoundTrip(std::string(testing::EmptyDatabaseHead), "empty space");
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
  const auto universe = testing::UniverseFromDatabase(Awkward);
  JsonOutput json;
  WriteExport(*universe, json);
  const testing::Json document = testing::Json::parse(json.text);
  EXPECT_TRUE(document["star_dock"].is_null());
  // Sector 0 (its line), 7, 8, 9 (a warp into it, a port record) and 900
  // (a note and a warp into it).
  std::vector<int> sectors;
  for (const testing::Json& sector : document["sectors"]) sectors.push_back(sector["sector"]);
  EXPECT_EQ(sectors, (std::vector<int>{0, 7, 8, 9, 900}));
  const testing::Json& seven = document["sectors"][1];
  EXPECT_EQ(seven, testing::Json::parse(R"({"sector": 7, "explored": true, "warps": [8, 900],
      "port_class": "BBS", "port_class_code": 4, "flags": -32767,
      "marks": ["note"]})"));
  EXPECT_EQ(document["sectors"][2]["marks"], testing::Json::array());
  EXPECT_EQ(document["sectors"][3]["port_class"], nullptr);
  EXPECT_EQ(document["notes"][0],
            testing::Json::parse("{\"sector\": 7, \"text\": \" caf\u00e9 \\u0001 end \"}"));
  EXPECT_EQ(document["ports"][1],
            testing::Json::parse(R"({"sector": 7, "amounts": {"F": 1, "O": 2, "E": 3},
      "percents": {"F": 100, "O": 0, "E": 50}, "second_amounts": {"F": 1, "O": 2, "E": 3}})"));
}

}  // namespace
}  // namespace halcyra
