// The streaming JSON writer against the document-tree serializer whose text
// the tool's output has always had: the same documents must give the same
// bytes, for any string (control characters, broken UTF-8) and any double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/JsonWriter.h"

namespace {

using Tree = nlohmann::ordered_json;

// Indents by two spaces and leaves non-ASCII text as UTF-8. The replace handler puts a replacement
// character where UTF-8 is broken; the default handler would throw. The line feed is added because
// the streamed text ends with one.
std::string TreeText(const Tree& document) {
  return document.dump(2, ' ', false, Tree::error_handler_t::replace) + "\n";
}

// Writes `document` again through JsonWriter, member by member.
void Stream(pprsolve::JsonWriter& json, const Tree& value) {
  if (value.is_object()) {
    json.BeginObject();
    // An ordered tree yields its members in insertion order, the same order in which dump writes
    // them, so the two texts can be compared byte for byte.
    for (const auto& member : value.items()) {
      json.Key(member.key());
      Stream(json, member.value());
    }
    json.EndObject();
  } else if (value.is_array()) {
    json.BeginArray();
    for (const Tree& element : value) Stream(json, element);
    json.EndArray();
  } else if (value.is_string()) {
    // Passes the stored string itself with its length, so zero bytes and broken UTF-8 reach the
    // writer unchanged.
    json.String(value.get_ref<const std::string&>());
  } else if (value.is_boolean()) {
    json.Bool(value.get<bool>());
  } else if (value.is_number_integer()) {
    // Unsigned values also land here, so a test document must keep its integers within the signed
    // 64-bit range. Integers are tested before doubles because the two print differently: 1
    // against 1.0.
    json.Integer(value.get<std::int64_t>());
  } else {
    // Whatever is left is read as a double. A null would make get throw, so the documents streamed
    // here must not hold one.
    json.Number(value.get<double>());
  }
}

std::string StreamedText(const Tree& document) {
  std::ostringstream out;
  pprsolve::JsonWriter json(out);
  Stream(json, document);
  // The writer buffers its output, so Finish has to come before the stream's text is read.
  json.Finish();
  return out.str();
}

TEST(JsonWriter, LayoutOfNestedAndEmptyContainers) {
  // The numbers mix both kinds on purpose: 17.0 is parsed as a double and must keep its fraction,
  // while -42 is an integer.
  const Tree document = Tree::parse(R"({
    "result": "0x00000000", "empty object": {}, "empty array": [],
    "rows": [{"path": ["a", "b"], "segment": false, "items": [], "wraps": {"count": 2,
              "segments": [[0.0, 1.5, 1], [[], {}]]}}],
    "objects": {"a": {"start": 0.0, "end": 17.0}}, "flag": true, "count": -42
  })");
  EXPECT_EQ(StreamedText(document), TreeText(document));
  // An empty container stays on one line, at the top level as well as inside another.
  EXPECT_EQ(StreamedText(Tree::object()), "{}\n");
  EXPECT_EQ(StreamedText(Tree::array()), "[]\n");
}

TEST(JsonWriter, NumbersReadBackAndMatchTheEarlierText) {
  // Edge cases chosen by hand: both zeros, whole numbers on either side of 1e15, and the smallest
  // subnormal, smallest normal and largest doubles.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -17.0,
                                0.1,
                                12.5,
                                2187.0,
                                -40000.0,
                                999999999999999.0,
                                -999999999999999.0,
                                1e15,
                                -1e15,
                                1e16,
                                123456789012345678.0,
                                1e70,
                                -1e-7,
                                1e-5,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                550763.1370683257};
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(11);
  for (int count = 0; count < 20000; ++count) {
    double value = 0.0;
    const std::uint64_t bits = random();
    // Taking 64 random bits as a double spreads the values over all exponents, very small and very
    // large ones included.
    std::memcpy(&value, &bits, sizeof(value));
    // Infinities and NaN also come out of random bits. They are written as null and could not read
    // back equal, so they have a test of their own.
    if (std::isfinite(value)) values.push_back(value);
    // Dividing by 64 is exact in binary and gives short fractions of at most six decimals: 6401 /
    // 64 is 100.015625.
    values.push_back(static_cast<double>(random() % 100000) / 64.0);
    // Whole numbers of every length up to past the fixed-notation limit.
    values.push_back(static_cast<double>(random() % (std::uint64_t{1} << (count % 56))) *
                     (count % 3 == 0 ? -1.0 : 1.0));
  }
  Tree document = Tree::array();
  for (double value : values) document.push_back(value);
  EXPECT_EQ(StreamedText(document), TreeText(document));
  for (double value : values) {
    std::string text;
    pprsolve::AppendJsonNumber(text, value);
    // This equality treats -0.0 and 0.0 as the same; the sign of zero is checked by the text
    // comparison above.
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
}

TEST(JsonWriter, NonFiniteNumbersAreNull) {
  for (double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    std::string text;
    pprsolve::AppendJsonNumber(text, value);
    EXPECT_EQ(text, "null");
  }
}

TEST(JsonWriter, StringsKeepTheirTextWithControlsEscapedAndBrokenUtf8Replaced) {
  // The string with a zero byte needs its length, 12, or it would end at that byte. The later
  // entries break UTF-8 in different ways: cut sequences, stray bytes, overlong forms, a
  // surrogate, a code point past the last one, and a lead byte where a continuation was due.
  std::vector<std::string> texts = {"plain",
                                    "quote \" and backslash \\",
                                    std::string("nul \0 inside", 12),
                                    "\x1b[31mred\x1b[0m \a\b\f\n\r\t\x7f",
                                    "\u202e bidi, \u00e9, \u30c9\u30a2, \U0001F600",
                                    "cut \xe3\x83",
                                    "stray \x80 and \xff",
                                    "overlong \xc0\xaf, surrogate \xed\xa0\x80",
                                    "\xf4\x90\x80\x80 beyond",
                                    "\xe0\x80\x80\xf0\x8f\xbf\xbf",
                                    "ok\xe3\x83\xc9\x41"};
  // Random bytes weighted towards the edges of UTF-8.
  std::mt19937 random(5);
  const unsigned char edges[] = {0x00, 0x1f, 0x22, 0x5c, 0x7f, 0x80, 0xbf, 0xc0, 0xc1, 0xc2,
                                 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff, 0x9f, 0xa0};
  for (int count = 0; count < 5000; ++count) {
    std::string text;
    // Lengths run from 0 to 11, so empty strings are covered and many sequences are cut off at the
    // end.
    const int length = static_cast<int>(random() % 12);
    for (int at = 0; at < length; ++at) {
      // About half the bytes come from the table and the rest from the whole range. The table
      // holds single bytes, so its size is also its number of entries.
      text += static_cast<char>(random() % 2 ? edges[random() % sizeof(edges)] : random() % 256);
    }
    texts.push_back(text);
  }
  Tree document = Tree::object();
  // The index in front keeps repeated texts, such as the empty string, from falling on the same
  // key and overwriting each other.
  for (size_t index = 0; index < texts.size(); ++index) {
    // Keys go through the same escaping as values.
    document[std::to_string(index) + texts[index]] = texts[index];
  }
  EXPECT_EQ(StreamedText(document), TreeText(document));
  // The escaped text reads back as the exact string wherever it was valid.
  const Tree readBack = Tree::parse(StreamedText(Tree(texts[3])));
  // This entry is only ASCII and control characters, so nothing in it is replaced and it must come
  // back whole.
  EXPECT_EQ(readBack.get<std::string>(), texts[3]);
}

// The writer's buffer and its indentation runs have fixed sizes: nesting
// deeper than one run of spaces, and strings longer than the buffer (plain
// and escaped), must come out as the tree writes them.
TEST(JsonWriter, DeepNestingAndPiecesLargerThanTheBuffer) {
  Tree document = Tree::array({"leaf", 1.5});
  for (int depth = 0; depth < 300; ++depth) {
    // Each round wraps the document so far, in an array or an object by turns. After 300 rounds
    // the leaf sits inside 301 containers and is indented by 602 spaces.
    document = depth % 2 == 0 ? Tree::array({document, depth}) : Tree::object({{"in", document}});
  }
  EXPECT_EQ(StreamedText(document), TreeText(document));

  const std::string plain(300000, 'x');
  std::string escaped;
  // Each round adds five bytes, 300000 in all: a quote and a control character to escape, then two
  // cut sequences to replace.
  for (int count = 0; count < 60000; ++count) escaped += "\"\x01\xe3\x83\xc9";
  // The long plain text serves as key and as value, so both paths meet it. The short last member
  // shows that writing goes on correctly after a long piece.
  const Tree strings = Tree::object({{plain, plain}, {"escaped", escaped}, {"after", "end"}});
  EXPECT_EQ(StreamedText(strings), TreeText(strings));
}

// A key escaped once writes what the key given as text writes.
TEST(JsonWriter, PreparedKeysWriteAsKeysGivenAsText) {
  // One name is written as it is, one needs escapes and one holds a broken byte.
  const std::vector<std::string> names = {"path", "quote \" and \x1b", "stray \x80"};
  std::ostringstream prepared;
  std::ostringstream given;
  {
    pprsolve::JsonWriter json(prepared);
    json.BeginObject();
    for (const std::string& name : names) {
      // The only difference between the two blocks is this wrapper around the key, so any
      // difference in the text comes from it.
      json.Key(pprsolve::JsonKey(name));
      json.String(name);
    }
    json.EndObject();
    json.Finish();
  }
  {
    pprsolve::JsonWriter json(given);
    json.BeginObject();
    for (const std::string& name : names) {
      json.Key(name);
      json.String(name);
    }
    json.EndObject();
    json.Finish();
  }
  EXPECT_EQ(prepared.str(), given.str());
}

}  // namespace
