/*
 * Starts from one valid save, written by the game's own writer, and alters that text afresh for
 * every input. SaveMutator makes the variants, either by changing the document's values or by
 * damaging its bytes. The loop gives each variant to the reader, checks the outcome, and at
 * intervals compares it with a run of the program on the same text. One random sequence drives the
 * whole loop, so the seed decides every input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SaveFile.h"
#include "app/SaveKeys.h"
#include "platform/prefs/PrefsFiles.h"
#include "support/BulwarkProcess.h"
#include "support/Fuzzing.h"
#include "support/TempDir.h"

// Feeds many mutated save files to the import's reader. Each is either accepted with values
// that are all valid and that write back to the same values, or refused with errors that all
// name their line and with no values at all. Every so often the bulwark program imports the
// same file: it must exit 0 exactly when the reader accepts, and a refused import must leave
// the store byte for byte as it was.

namespace bulwark {
namespace {

namespace fs = std::filesystem;

// Mixes kinds of key and value: plain names, names with a number in them, zero, a negative number
// and a text value. The more kinds here, the more rules the mutations can reach.
const PrefsValues kSave{{"wallet", 1250},          {"old_wallet", 1000},          {"house0_health", 0},
                        {"house1_health", 240},    {"3current_wave_index", 2},    {"waves_passed", 14},
                        {"Sword_upgrade_times", 3}, {"Bow_picked_parts", 2},       {"last_picked_armor", -1},
                        {"vibration_state", std::string("False")}, {"2_unlocked_items_amount", 1}};

class SaveMutator {
public:
    // With the same seed and the same standard library the mutations repeat, which is how a
    // failing input is found again. Input i depends on all the draws before it, so the loop has to
    // be run from the start.
    explicit SaveMutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(const std::string& text) {
        // Half keep valid JSON and change what it says; half break its bytes.
        if (Pick(2) == 0) {
            // One or two changes, evenly likely; the second works on the result of the first and
            // so may meet a document whose keys are already replaced.
            std::string out = Restructure(text);
            return Pick(2) == 0 ? Restructure(out) : out;
        }
        std::string out = text;
        // Makes one to three edits and stops if the text becomes empty, because the cases below
        // need a valid position in it.
        for (int edits = 1 + Pick(3); edits > 0 && !out.empty(); --edits) {
            std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(out.size())));
            switch (Pick(6)) {
                case 0: out.erase(at, 1 + Pick(6)); break;
                // One is taken off the size to leave out the string's closing null character.
                case 1: out.insert(at, 1, kTokens[Pick(sizeof kTokens - 1)]); break;
                case 2: out[at] = kTokens[Pick(sizeof kTokens - 1)]; break;
                // Cuts the text off here, as a half-written file would be.
                case 3: out.resize(at); break;
                // Copies a piece of 1 to 20 characters from elsewhere in the text, which can
                // double a key or a bracket. The start is always inside the text, so substr does
                // not throw.
                case 4: out.insert(at, out.substr(Pick(static_cast<int>(out.size())), 1 + Pick(20))); break;
                // Any byte at all, including ones that are not valid UTF-8.
                default: out[at] = static_cast<char>(Pick(256)); break;
            }
        }
        return out;
    }

private:
    static constexpr char kTokens[] = "{}[]\":,0123456789-.eEtrufalsn \n\\u";

    // Gives 0 to n - 1, and 0 when n is not positive, so callers need no check of their own before
    // picking.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A value or a key of the document replaced by something of another shape or range.
    std::string Restructure(const std::string& text) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
        // Text that does not parse, or has no keys member, is handed back unchanged; the reader
        // then simply gets that input.
        if (doc.is_discarded() || !doc.contains("keys")) return text;
        static const nlohmann::ordered_json kValues[] = {
            nullptr, 0, -1, 1, 2147483647, -2147483648LL, 2147483648LL, 4294967296LL, 1.5, 1e300, true, "",
            "True", "False", "true", "7", nlohmann::ordered_json::array(), nlohmann::ordered_json::object(),
            nlohmann::ordered_json::array({1, "x"}), nlohmann::ordered_json{{"a", 1}}};
        static const char* kKeys[] = {"wallet", "house7_health", "house07_health", "0current_wave_index",
                                      "12current_wave_index", "_upgrade_times", "x_picked_parts", "-3_unlocked_items_amount",
                                      "score", "", "vibration_state", "last_picked_boots", "waves_passed"};
        switch (Pick(4)) {
            case 0: {
                auto& keys = doc["keys"];
                // An earlier change may have put a number or a list in place of the keys, and an
                // empty object has no entry to pick.
                if (keys.is_object() && !keys.empty()) {
                    auto it = keys.begin();
                    std::advance(it, Pick(static_cast<int>(keys.size())));
                    it.value() = kValues[Pick(static_cast<int>(std::size(kValues)))];
                }
                break;
            }
            case 1:
                // Adds or overwrites one entry. The names include well-formed keys as well as near
                // misses such as a number with a leading zero, an empty name and a negative index.
                if (doc["keys"].is_object())
                    doc["keys"][kKeys[Pick(static_cast<int>(std::size(kKeys)))]] =
                        kValues[Pick(static_cast<int>(std::size(kValues)))];
                break;
            case 2: doc[Pick(2) ? "version" : "format"] = kValues[Pick(static_cast<int>(std::size(kValues)))]; break;
            default: doc[Pick(2) ? "extra" : "keys"] = kValues[Pick(static_cast<int>(std::size(kValues)))]; break;
        }
        // Indented or on a single line at random, so errors have to name the right kind of
        // position in both layouts.
        return doc.dump(Pick(2) ? 2 : -1);
    }

    std::mt19937 random_;
};

// There are two accepted openings: one for a value that is refused and one for text that is not
// JSON.
bool NamesItsLine(const std::string& error) {
    return error.rfind("line ", 0) == 0 || error.rfind("parse error at line ", 0) == 0;
}

TEST(SaveFileFuzz, MutatedSavesAreAcceptedWholeOrRefusedWithTheirLines) {
    std::string error;
    const std::string seedText = SaveFile::Write(kSave, error);
    ASSERT_EQ(error, "");
    const std::uint32_t seed = FuzzSeed(1225);
    // With a count of 3000, 3000 / 5000 is 0 and is raised to 5, so every 600th input goes to the
    // program: 0, 600, 1200, 1800 and 2400. With 1000000 the quotient is 200, one in 5000.
    const int count = FuzzCount(3000);
    // The program itself imports 200 of them in a long run, 5 in the suite.
    const int every = std::max(1, count / std::clamp(count / 5000, 5, 200));
    SaveMutator mutator(seed);
    FuzzWatchdog watchdog("save files", seed);
    TempDir dir;
    int accepted = 0, refused = 0, programRuns = 0;
    for (int i = 0; i < count; ++i) {
        watchdog.Next(i);
        const std::string text = mutator.Mutate(seedText);
        SaveFile::ReadResult read = SaveFile::Read(text);
        if (read.errors.empty()) {
            ++accepted;
            // Accepted values are checked one by one against the key rules, so the reader cannot
            // let through a value that those rules forbid.
            for (const auto& [key, value] : read.values) ASSERT_EQ(SaveKeys::Check(key, value), "") << text;
            std::string again = SaveFile::Write(read.values, error);
            ASSERT_FALSE(again.empty()) << error << "\n" << text;
            SaveFile::ReadResult reread = SaveFile::Read(again);
            ASSERT_TRUE(reread.errors.empty()) << again;
            // Values are compared, not texts, since the mutated file may differ from the written
            // one in layout.
            ASSERT_EQ(reread.values, read.values) << text;
        } else {
            ++refused;
            ASSERT_TRUE(read.values.empty()) << text;
            for (const std::string& e : read.errors) ASSERT_TRUE(NamesItsLine(e)) << e << "\n" << text;
        }
        if (i % every != 0) continue;
        ++programRuns;
        const fs::path data = dir / ("data" + std::to_string(i));
        const fs::path file = dir / "save.json";
        // The unaltered save is imported first, so there is a filled store whose bytes a refused
        // import could disturb.
        prefs_files::WriteBytes(file, seedText);
        ASSERT_EQ(RunBulwark("--import-save '" + file.string() + "' --data-dir '" + data.string() + "'").code, 0);
        const std::string before = prefs_files::Sha256(data / "prefs.sqlite3");
        prefs_files::WriteBytes(file, text);
        BulwarkRun run = RunBulwark("--import-save '" + file.string() + "' --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.code, read.errors.empty() ? 0 : 1) << run.output << "\n" << text;
        // An accepted import may change the store, so the hash is compared just for refused ones.
        if (!read.errors.empty()) {
            ASSERT_EQ(prefs_files::Sha256(data / "prefs.sqlite3"), before) << text;
        }
        fs::remove_all(data);
    }
    std::printf("save file fuzz: seed %u, %d inputs: %d accepted, %d refused, %d imported by the program\n", seed,
                count, accepted, refused, programRuns);
    // Guards the test itself: if the mutations grew too mild, nearly all inputs would be accepted
    // and little would be tested. With 3000 inputs, more than 1000 must be refused.
    EXPECT_GT(refused, count / 3);
}

}  // namespace
}  // namespace bulwark
