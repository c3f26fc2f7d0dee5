#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kit's restart switch: the one argument it appends to the program's
// restart command, "/RestartByRestartManager:" and an identifier written as
// a GUID in braces and capitals: "{5E5D8362-65D3-45E5-BF71-6ABE1E8477A5}".
//
// The identifier is the client id that the session manager gave the
// program. libSM makes every client id "2" and a UUID in small letters
// ("25e5d8362-65d3-45e5-bf71-6abe1e8477a5"), and a UUID is a GUID written
// another way, so the switch carries the id whole: a program restarted from
// its command reads the id back and registers under it again, and its new
// command is the old one.

// The switch naming `clientId`, or nothing when the id is not libSM's form.
std::optional<std::string> RestartSwitchFor(std::string_view clientId);

// A switch naming a random GUID, for a client id that has no GUID form: it
// names no id, and a program restarted with it registers as a new client.
std::string RandomRestartSwitch();

// The arguments after the program's name, as the user gave them, and the
// client id that the kit's switch names. The switch is the kit's only as the
// last argument and only exactly as the kit writes it; anything else, a
// malformed or foreign switch included, is one of the user's arguments.
struct RestartArguments {
    std::vector<std::string> own;
    std::string previousClientId; // empty without a switch of the kit's
};
RestartArguments SplitRestartSwitch(const std::vector<std::string>& arguments);

// The arguments of a restart command made from a command line's arguments
// as one text, as Windows keeps them (everything after the program's name):
// a switch of the kit's at their end, left there by an earlier restart, is
// replaced by `restartSwitch`; otherwise `restartSwitch` follows the
// arguments after one blank. Blanks at the end are dropped first.
std::u16string WithRestartSwitch(std::u16string_view arguments, std::string_view restartSwitch);
