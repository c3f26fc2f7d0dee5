#include "kit/qt/RestartSwitch.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

const std::string kClientId = "25e5d8362-65d3-45e5-bf71-6abe1e8477a5";
const std::string kSwitch = "/RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}";

TEST(RestartSwitch, NamesLibSmClientIdsAsAGuid) {
    EXPECT_EQ(RestartSwitchFor(kClientId), kSwitch);
    EXPECT_EQ(SplitRestartSwitch({kSwitch}).previousClientId, kClientId);
}

struct IdCase {
    const char* name;
    std::string clientId;
};

// Ids a switch cannot carry: they get a random switch instead.
const IdCase kIdsWithoutGuidForm[] = {
    {"empty", ""},
    {"UUID without the version", "5e5d8362-65d3-45e5-bf71-6abe1e8477a5"},
    {"older form (address, time, process)", "10a000001000170000000000012345670001"},
    {"capital letters", "25E5D8362-65D3-45E5-BF71-6ABE1E8477A5"},
    {"a digit short", "25e5d8362-65d3-45e5-bf71-6abe1e8477a"},
    {"a digit over", "25e5d8362-65d3-45e5-bf71-6abe1e8477a55"},
    {"hyphen moved", "25e5d836-265d3-45e5-bf71-6abe1e8477a5"},
    {"not hex", "25e5d8362-65d3-45e5-bf71-6abe1e8477g5"},
};

TEST(RestartSwitch, OtherIdsHaveNoSwitch) {
    for (const IdCase& c : kIdsWithoutGuidForm)
        EXPECT_EQ(RestartSwitchFor(c.clientId), std::nullopt) << c.name;
}

TEST(RestartSwitch, RandomSwitchIsANewVersion4Guid) {
    const std::regex form(R"(/RestartByRestartManager:\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-)"
                          R"([89AB][0-9A-F]{3}-[0-9A-F]{12}\})");
    const std::string first = RandomRestartSwitch();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(RandomRestartSwitch(), first);
}

struct SplitCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> own;
    std::string previousClientId;
};

const SplitCase kSplits[] = {
    // The kit's switch, last, as the kit writes it.
    {"switch alone", {kSwitch}, {}, kClientId},
    {"after the user's arguments", {"one", "two words", kSwitch}, {"one", "two words"}, kClientId},
    {"after a switch of the same form", {kSwitch, kSwitch}, {kSwitch}, kClientId},
    // Anything else is an argument of the user's.
    {"no arguments", {}, {}, ""},
    {"ordinary arguments", {"one", ""}, {"one", ""}, ""},
    {"switch not last", {kSwitch, "one"}, {kSwitch, "one"}, ""},
    {"GUID in small letters",
     {"/RestartByRestartManager:{5e5d8362-65d3-45e5-bf71-6abe1e8477a5}"},
     {"/RestartByRestartManager:{5e5d8362-65d3-45e5-bf71-6abe1e8477a5}"},
     ""},
    {"no braces",
     {"/RestartByRestartManager:5E5D8362-65D3-45E5-BF71-6ABE1E8477A5"},
     {"/RestartByRestartManager:5E5D8362-65D3-45E5-BF71-6ABE1E8477A5"},
     ""},
    {"GUID a digit short",
     {"/RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A}"},
     {"/RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A}"},
     ""},
    {"something after the brace", {kSwitch + " "}, {kSwitch + " "}, ""},
    {"nothing after the colon", {"/RestartByRestartManager:"}, {"/RestartByRestartManager:"}, ""},
    {"name in other letters",
     {"/restartbyrestartmanager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}"},
     {"/restartbyrestartmanager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}"},
     ""},
    {"a dash for the slash",
     {"-RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}"},
     {"-RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}"},
     ""},
    {"Qt's session option", {"-session", "1234_5678"}, {"-session", "1234_5678"}, ""},
    {"bytes that are no UTF-8", {"\xff\xfe"}, {"\xff\xfe"}, ""},
};

TEST(RestartSwitch, OnlyTheLastArgumentInTheKitsFormIsTheKits) {
    for (const SplitCase& c : kSplits) {
        const RestartArguments split = SplitRestartSwitch(c.arguments);
        EXPECT_EQ(split.own, c.own) << c.name;
        EXPECT_EQ(split.previousClientId, c.previousClientId) << c.name;
    }
}

} // namespace
