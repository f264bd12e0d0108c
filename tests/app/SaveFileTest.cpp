/*
 * Checks how save text is written and read back: good values must survive the round trip, and bad
 * text must be refused with messages that name the place. The first three tests go through Write
 * and Read directly, while the refusals are a table of BadSave rows run through one parameterized
 * test. Document builds the text for many rows with a fixed layout, and the line numbers in the
 * expected messages depend on that layout.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/SaveFile.h"

namespace bulwark {
namespace {

std::string Document(const std::string& keys, const std::string& head = "\"format\": \"bulwark-save\",\n  \"version\": 1,") {
    return "{\n  " + head + "\n  \"keys\": {\n" + keys + "\n  }\n}\n";
}

TEST(SaveFile, WhatIsWrittenReadsBackTheSame) {
    // Mixes the values and keys most likely to be lost on the way: zero, a negative, the largest
    // 32-bit number, a text, and keys holding quotes, a backslash, a line break and non-ASCII
    // UTF-8.
    PrefsValues values{{"wallet", 1250},
                            {"house0_health", 0},
                            {"last_picked_armor", -1},
                            {"vibration_state", std::string("True")},
                            {"Sword \"of\" Ages\\_upgrade_times", 3},
                            {"\xE2\x9C\x93 line\nbreak_picked_parts", 2147483647}};
    std::string error;
    const std::string text = SaveFile::Write(values, error);
    ASSERT_EQ(error, "");
    // The 48 characters are the brace line (2), the format line (28), the version line (16) and
    // the indent of the next line (2), so this pins the order of the members as well as their
    // text.
    EXPECT_EQ(text.substr(0, 48), "{\n  \"format\": \"bulwark-save\",\n  \"version\": 1,\n  ");
    SaveFile::ReadResult read = SaveFile::Read(text);
    EXPECT_EQ(read.errors, std::vector<std::string>{});
    EXPECT_EQ(read.values, values);
    // Writing the values just read must give identical text, so nothing in the output may depend
    // on anything but the values.
    EXPECT_EQ(SaveFile::Write(read.values, error), text);
}

TEST(SaveFile, AnEmptyStoreMakesAnEmptySave) {
    std::string error;
    // A Write that failed and returned "" would still be caught here, since Read reports a parse
    // error for empty text.
    SaveFile::ReadResult read = SaveFile::Read(SaveFile::Write({}, error));
    EXPECT_TRUE(read.errors.empty());
    EXPECT_TRUE(read.values.empty());
}

TEST(SaveFile, TextThatIsNotUtf8CannotBeWritten) {
    std::string error;
    // The bytes FF and FE never occur in valid UTF-8. A failed write returns empty text and puts
    // the reason in error.
    EXPECT_EQ(SaveFile::Write({{"vibration_state", std::string("\xFF\xFE")}}, error), "");
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
}

struct BadSave {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::string text;
    std::vector<std::string> errors;  // each error must contain the matching text, in order
};

// GoogleTest calls this to print the parameter, so a failure shows the row's name in place of a
// dump of the struct.
void PrintTo(const BadSave& bad, std::ostream* out) { *out << bad.name; }

class RefusedSave : public ::testing::TestWithParam<BadSave> {};

TEST_P(RefusedSave, NamesTheLineAndKeyAndGivesNoValues) {
    SaveFile::ReadResult read = SaveFile::Read(GetParam().text);
    // Reading is all or nothing: rows such as UnknownKey hold a good "wallet" before the bad key,
    // and even that one must not come back.
    EXPECT_TRUE(read.values.empty());
    // Stops the test when the counts differ, which keeps the indexing below in range and also
    // catches extra errors the row does not expect.
    ASSERT_EQ(read.errors.size(), GetParam().errors.size()) << ::testing::PrintToString(read.errors);
    for (std::size_t i = 0; i < read.errors.size(); ++i)
        EXPECT_NE(read.errors[i].find(GetParam().errors[i]), std::string::npos) << read.errors[i];
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RefusedSave,
    ::testing::Values(
        BadSave{"Empty", "", {"parse error at line 1"}},
        BadSave{"PlainText", "wallet=100\n", {"parse error at line 1, column 1"}},
        BadSave{"CutShort", Document("    \"wallet\": 5,").substr(0, 70), {"parse error at line 5"}},
        BadSave{"TrailingComma", Document("    \"wallet\": 5,"), {"parse error at line 6"}},
        BadSave{"NumberTooLargeToRead", Document("    \"old_wallet\": 5,\n    \"wallet\": 1e2504"),
                {"line 6: number overflow parsing '1e2504'"}},
        BadSave{"List", "[1, 2]", {"not a Bulwark save"}},
        BadSave{"Number", "7", {"not a Bulwark save"}},
        BadSave{"OtherJson", "{\n  \"name\": \"x\",\n  \"level\": [1, 2]\n}", {"line 1: the file is not a Bulwark save"}},
        BadSave{"OtherFormat", Document("", "\"format\": \"other\",\n  \"version\": 1,"),
                {"line 2: the file is not a Bulwark save (its \"format\""}},
        BadSave{"NewerVersion", Document("    \"wallet\": 5", "\"format\": \"bulwark-save\",\n  \"version\": 2,"),
                {"line 3: the save is of version 2, newer than this game reads (1)"}},
        BadSave{"NoVersion", Document("    \"wallet\": 5", "\"format\": \"bulwark-save\","), {"no \"version\""}},
        BadSave{"NoKeys", "{\"format\": \"bulwark-save\", \"version\": 1}", {"no \"keys\""}},
        BadSave{"UnknownMember", Document("    \"wallet\": 5", "\"format\": \"bulwark-save\",\n  \"version\": 1,\n  \"x\": [{}],"),
                {"line 4: 'x' is not part of a save"}},
        BadSave{"ValuesOutOfRange",
                Document("    \"wallet\": 5,\n    \"house1_health\": -4,\n    \"waves_passed\": 0"),
                {"line 6: key 'house1_health' must be a whole number from 0", "line 7: key 'waves_passed'"}},
        BadSave{"WrongKinds",
                Document("    \"wallet\": \"5\",\n    \"vibration_state\": true,\n    \"house0_health\": 2.5,\n"
                         "    \"house1_health\": null,\n    \"house2_health\": [1],\n    \"house3_health\": {\"a\": 1},\n"
                         "    \"house4_health\": 3000000000"),
                {"line 5: key 'wallet' must be a whole number", "line 6: key 'vibration_state' must be a whole number or a text, not true",
                 "line 7: key 'house0_health' must be a whole number or a text, not a fraction",
                 "line 8: key 'house1_health' must be a whole number or a text, not null",
                 "line 9: key 'house2_health' must be a whole number or a text, not a list",
                 "line 10: key 'house3_health' must be a whole number or a text, not an object",
                 "line 11: key 'house4_health' must be a whole number or a text, not a number outside 32 bits"}},
        BadSave{"UnknownKey", Document("    \"wallet\": 5,\n    \"score\": 10"), {"line 6: key 'score' is not a key the game knows"}},
        BadSave{"KeyTwice", Document("    \"wallet\": 5,\n    \"wallet\": 6"), {"line 6: key 'wallet' is written twice"}}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bulwark
