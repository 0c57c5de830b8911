/*
 * Tests the JSON writer from both sides: the exact text it builds, and what a separate JSON parser
 * makes of that text. One test covers layout and nesting, the other the escaping and encoding of
 * strings.
 */
#include "chart/writers/chart_json.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_fixture.h"

namespace halcyra {
namespace {

TEST(ChartJsonTest, BlocksIndentAndLinesStayOnOneLine) {
  JsonOutput json;
  JsonBeginObject(json);
  JsonKey(json, "a");
  JsonNumber(json, -3);
  JsonKey(json, "empty");
  // An empty block must close as [] on the same line, with no break or indent.
  JsonBeginArray(json);
  JsonEnd(json);
  JsonKey(json, "rows");
  JsonBeginArray(json);
  JsonBeginObject(json, JsonLayout::Line);
  JsonKey(json, "n");
  JsonNull(json);
  JsonKey(json, "inner");
  JsonBeginObject(json);  // inside a line, on the line too
  JsonKey(json, "t");
  JsonBool(json, true);
  JsonEnd(json);
  JsonEnd(json);
  JsonBeginArray(json, JsonLayout::Line);
  // The largest unsigned 64-bit value is beyond the range of long long, so JsonNumber could not
  // write it.
  JsonUnsigned(json, 18446744073709551615ull);
  JsonString(json, "x");
  JsonEnd(json);
  JsonEnd(json);
  JsonEnd(json);
  EXPECT_EQ(json.depth, 0);
  EXPECT_EQ(json.text,
            "{\n"
            "  \"a\": -3,\n"
            "  \"empty\": [],\n"
            "  \"rows\": [\n"
            "    {\"n\": null, \"inner\": {\"t\": true}},\n"
            "    [18446744073709551615, \"x\"]\n"
            "  ]\n"
            "}");
  EXPECT_TRUE(testing::Json::accept(json.text));
}

// Database texts are 8-bit characters; in the document each byte is the
// character of the same code, escaped where JSON asks for it.
TEST(ChartJsonTest, EveryByteBecomesTheCharacterOfItsCode) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  JsonOutput json;
  JsonString(json, bytes);
  const std::string utf8 = testing::Json::parse(json.text).get<std::string>();
  std::u32string codes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Decodes sequences of one or two bytes, which is enough for codes up to 0xFF. The ++i
    // consumes the second byte: 0xC3 0xA9 gives 3 * 64 + 0x29 = 0xE9.
    codes += lead < 0x80 ? lead : static_cast<char32_t>(((lead & 0x1F) << 6) | (utf8[++i] & 0x3F));
  }
  // This has to stop the test on a wrong size, since the loop below indexes 256 codes.
  ASSERT_EQ(codes.size(), 256u);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(codes[c], static_cast<char32_t>(c)) << c;
}

}  // namespace
}  // namespace halcyra
