/*
 * Checks the restart switch in both directions: a libSM client id of one fixed form is written as
 * a GUID in the switch, and a switch at the end of the arguments is read back into that id. Ids of
 * another form yield no switch, and RandomRestartSwitch makes one without an id.
 * SplitRestartSwitch works on a list of separate arguments, while WithRestartSwitch works on a
 * whole command line held as one text. Both take just the last argument for the kit's, and only in
 * its exact spelling.
 */
#include "kit/RestartSwitch.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The leading 2 is not part of the GUID. Writing the switch drops it and raises the letters, so
// 25e5d8362-... becomes {5E5D8362-...}; reading puts the 2 back and lowers the letters.
const std::string kClientId = "25e5d8362-65d3-45e5-bf71-6abe1e8477a5";
const std::string kSwitch = "/RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}";

TEST(RestartSwitch, NamesLibSmClientIdsAsAGuid) {
    EXPECT_EQ(RestartSwitchFor(kClientId), kSwitch);
    // Reading must give back the very id that was written, character for character.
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

// The refusal is nullopt, so a caller can tell it from a switch. Capital letters are refused
// although they are valid hex: the switch is read back in small letters, so such an id would
// return changed.
TEST(RestartSwitch, OtherIdsHaveNoSwitch) {
    for (const IdCase& c : kIdsWithoutGuidForm)
        EXPECT_EQ(RestartSwitchFor(c.clientId), std::nullopt) << c.name;
}

TEST(RestartSwitch, RandomSwitchIsANewVersion4Guid) {
    // The 4 that opens the third group is the GUID's version, and 8, 9, A or B at the start of the
    // fourth is its variant. regex_match has to cover the whole string, so extra text on either
    // side fails too.
    const std::regex form(R"(/RestartByRestartManager:\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-)"
                          R"([89AB][0-9A-F]{3}-[0-9A-F]{12}\})");
    const std::string first = RandomRestartSwitch();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    // A version 4 GUID has 122 random bits, so a repeat by chance is no practical cause of failure
    // here.
    EXPECT_NE(RandomRestartSwitch(), first);
}

struct SplitCase {
    const char* name;
    std::vector<std::string> arguments;
    // What is left for the program itself, in its old order. It equals the input wherever the last
    // argument is not the kit's switch.
    std::vector<std::string> own;
    // Empty when no switch was taken off the end.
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
        // Both results come from one call: an id without the shortened list, or the reverse, would
        // be a half-done split.
        const RestartArguments split = SplitRestartSwitch(c.arguments);
        EXPECT_EQ(split.own, c.own) << c.name;
        EXPECT_EQ(split.previousClientId, c.previousClientId) << c.name;
    }
}

// Windows keeps a command line's arguments as one text: the switch an
// earlier restart left at its end is replaced, never doubled.
struct CommandCase {
    const char* name;
    std::u16string arguments;
    std::u16string command;
};

// Carries another GUID than kNew, so a command that still held the old switch in place of the new
// one would not match.
const std::u16string kOld = u"/RestartByRestartManager:{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}";
// The same text as kNew16, which has to change with it: this one is passed in as 8-bit text, the
// other is what the UTF-16 command must contain.
const std::string kNew = "/RestartByRestartManager:{0F2C52B4-7E0A-4C8B-9A3D-51B6C7D8E9F0}";
const std::u16string kNew16 = u"/RestartByRestartManager:{0F2C52B4-7E0A-4C8B-9A3D-51B6C7D8E9F0}";

// Blanks at the end are dropped and one space joins the new switch, so "one" with two spaces
// becomes "one", one space and the switch. Where an old switch is cut off, the blank before it
// stays as the join, which is why the tab survives. With nothing left in front, no space is added.
// An old switch counts only as a word of its own: in quotes or glued to "one" it is kept.
const CommandCase kCommands[] = {
    {"no arguments", u"", kNew16},
    {"blanks alone", u"  \t", kNew16},
    {"the user's arguments", u"one \"two words\"", u"one \"two words\" " + kNew16},
    {"blanks at the end", u"one  ", u"one " + kNew16},
    {"non-ASCII arguments", u"\u4E2D\u6587 12", u"\u4E2D\u6587 12 " + kNew16},
    // An earlier restart's switch, replaced.
    {"an earlier switch alone", kOld, kNew16},
    {"an earlier switch after arguments", u"one " + kOld, u"one " + kNew16},
    {"after a tab", u"one\t" + kOld, u"one\t" + kNew16},
    {"with blanks after it", u"one " + kOld + u" ", u"one " + kNew16},
    {"two earlier switches: the last one goes", kOld + u" " + kOld, kOld + u" " + kNew16},
    // Anything else stays the user's.
    {"switch not last", kOld + u" one", kOld + u" one " + kNew16},
    {"GUID in small letters", u"/RestartByRestartManager:{5e5d8362-65d3-45e5-bf71-6abe1e8477a5}",
     u"/RestartByRestartManager:{5e5d8362-65d3-45e5-bf71-6abe1e8477a5} " + kNew16},
    {"quoted", u"\"" + kOld + u"\"", u"\"" + kOld + u"\" " + kNew16},
    {"glued to an argument", u"one" + kOld, u"one" + kOld + u" " + kNew16},
};

TEST(RestartSwitch, CommandLineKeepsOneSwitch) {
    for (const CommandCase& c : kCommands)
        EXPECT_TRUE(WithRestartSwitch(c.arguments, kNew) == c.command) << c.name;
}

} // namespace
