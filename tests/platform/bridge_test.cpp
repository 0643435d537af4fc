/*
 * Checks two pieces of the bridge to the plug-ins: turning callback text into an id, and the
 * desktop analytics that write events to a file. The analytics test works in a temporary folder
 * and reads the file back as JSON, one value per line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/json.h"
#include "platform/bridge/desktop/vt_desktop_analysis.h"
#include "platform/bridge/vt_callback_text.h"
#include "testkit/testkit.h"

namespace {

// Blanks around the number and a leading sign are accepted, but the rest must be one decimal int.
// "7x" and "1.5" have text left over, and 99999999999 does not fit an int; both kinds give no id.
TEST(CallbackText, IdsFromPluginTextNeverThrow) {
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    for (Case c : {Case{"7", 7}, Case{" 12 ", 12}, Case{"-1", -1}, Case{"+3", 3}, Case{"7\n", 7},
                   Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"7x", std::nullopt},
                   Case{"99999999999", std::nullopt}, Case{"1.5", std::nullopt},
                   Case{"0x10", std::nullopt}}) {
        EXPECT_EQ(Vantor::parseCallbackId(c.text), c.id) << "'" << c.text << "'";
    }
}

TEST(DesktopAnalytics, EventsAreJsonLinesAndTheFileStaysBounded) {
    testkit::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    Vantor::VTAnalysisPluginDesktop a(file, 400);
    testkit::LogCapture log;
    // A callback has no JSON form, so "who" is left out and named in the log. The other three of
    // the four parameters are written.
    a.CustomEvent("hint", {{"paid", Vantor::VTBox(true)},
                           {"coins", Vantor::VTBox(2)},
                           {"room", Vantor::VTBox("study")},
                           {"who", Vantor::VTBox(Vantor::VTCallback([] {}))}});
    a.onBegin("Level: 0_1");
    a.onFaild("Level: 0_1", "lose");
    // Read while the writer is still alive, so an event must have reached the file by the time its
    // call returns.
    std::ifstream in(file);
    std::string line;
    std::vector<eng::Json> lines;
    while (std::getline(in, line)) lines.push_back(eng::Json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    const eng::Json& params = lines[0]["params"];
    EXPECT_EQ(params.size(), 3u);
    EXPECT_EQ(params["paid"], 1.0);  // a bool crosses as a number the other side can read
    EXPECT_EQ(params["coins"], 2.0);
    EXPECT_EQ(params["room"], "study");
    EXPECT_EQ(lines[1]["kind"], "onBegin");
    EXPECT_EQ(lines[2]["cause"], "lose");
    EXPECT_TRUE(log.contains("'who'"));

    // Fifty events need far more than 400 bytes, which forces the file to be moved to the ".1"
    // name repeatedly.
    for (int i = 0; i < 50; ++i) a.onCompleted("Level: 0_" + std::to_string(i));
    auto old = file;
    old += ".1";
    EXPECT_LE(std::filesystem::file_size(file), 400u);
    EXPECT_LE(std::filesystem::file_size(old), 400u);
    // Just the current file and one older one may remain, so each new ".1" file replaces the last.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
