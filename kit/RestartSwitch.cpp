/*
 * Turns a session client id into a restart switch and back by moving the same 36 characters
 * between two spellings: small letters after "2" in the id, capitals in braces in the switch.
 * RestartSwitchFor and RandomRestartSwitch both write through SwitchNaming, and SplitRestartSwitch
 * and WithRestartSwitch both recognise through ClientIdOf, so the writing and reading forms must
 * change together. The two readers look at the last argument alone, one in a list and the other in
 * a single text.
 */
#include "kit/RestartSwitch.h"

#include <array>
#include <random>

namespace {

constexpr std::string_view kSwitch = "/RestartByRestartManager:";
// libSM's client ids: this prefix, then a UUID in small letters.
constexpr std::string_view kClientIdPrefix = "2";
// A GUID's 36 characters: hex digits in groups of 8, 4, 4, 4 and 12.
constexpr size_t kGuidLength = 36;

// The positions follow from the group lengths: 8, then 8 + 1 + 4 = 13, then 18 and 23.
bool IsHyphenAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

// Whether `text` is a GUID's 36 characters, its digits all small letters
// (or all capitals).
bool IsGuid(std::string_view text, bool capitals) {
    if (text.size() != kGuidLength)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = capitals ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
        // Mixed case fails, because the id would not come back the same: a capital in it would
        // return as a small letter.
        if (IsHyphenAt(i) ? c != '-' : !(letter || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

std::string ChangeCase(std::string_view text, bool toCapitals) {
    std::string changed(text);
    for (char& c : changed) {
        if (toCapitals && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!toCapitals && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return changed;
}

std::string SwitchNaming(std::string_view guid) {
    return std::string(kSwitch) + "{" + ChangeCase(guid, true) + "}";
}

// The client id that `argument` names, when it is a switch as the kit writes it.
std::optional<std::string> ClientIdOf(std::string_view argument) {
    if (argument.substr(0, kSwitch.size()) != kSwitch)
        return std::nullopt;
    const std::string_view braced = argument.substr(kSwitch.size());
    // The size is tested first, since front() and back() need a character and nothing is left
    // after a bare prefix.
    if (braced.size() != kGuidLength + 2 || braced.front() != '{' || braced.back() != '}')
        return std::nullopt;
    const std::string_view guid = braced.substr(1, kGuidLength);
    if (!IsGuid(guid, true))
        return std::nullopt;
    return std::string(kClientIdPrefix) + ChangeCase(guid, false);
}

} // namespace

std::optional<std::string> RestartSwitchFor(std::string_view clientId) {
    // The "2" is dropped here and put back by ClientIdOf. An id shorter than the prefix compares
    // unequal, as substr cuts the count to what is there.
    if (clientId.substr(0, kClientIdPrefix.size()) != kClientIdPrefix)
        return std::nullopt;
    const std::string_view guid = clientId.substr(kClientIdPrefix.size());
    if (!IsGuid(guid, false))
        return std::nullopt;
    return SwitchNaming(guid);
}

// A version 4 (random) GUID.
std::string RandomRestartSwitch() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(source());
    // The high half of byte 6 becomes the version digit and the low half stays random: 0xA7
    // becomes 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the UUID variant, so the digit is 8, 9, A or B: 0xFF becomes
    // 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string guid;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens fall after 8, 12, 16 and 20 digits; with the 32 digits of 16 bytes they make 36
        // characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            guid += '-';
        guid += kDigits[bytes[i] >> 4];
        guid += kDigits[bytes[i] & 0x0F];
    }
    return SwitchNaming(guid);
}

RestartArguments SplitRestartSwitch(const std::vector<std::string>& arguments) {
    RestartArguments split{arguments, {}};
    if (arguments.empty())
        return split;
    if (std::optional<std::string> clientId = ClientIdOf(arguments.back())) {
        // One switch is taken off; another before it stays among the user's arguments.
        split.own.pop_back();
        split.previousClientId = std::move(*clientId);
    }
    return split;
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The ASCII text of `text`, or nothing when it holds anything else.
std::optional<std::string> Ascii(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return ascii;
}

} // namespace

std::u16string WithRestartSwitch(std::u16string_view arguments, std::string_view restartSwitch) {
    while (!arguments.empty() && IsBlank(arguments.back()))
        arguments.remove_suffix(1);
    // Walks back to the start of the last argument: 3 for "-a /x", and 0 when the text has no
    // blank.
    size_t last = arguments.size();
    while (last > 0 && !IsBlank(arguments[last - 1]))
        --last;
    std::u16string command(arguments);
    const std::optional<std::string> lastArgument = Ascii(arguments.substr(last));
    // Cutting at `last` keeps the blank before the old switch, so none is added. An empty text
    // takes neither branch and the switch stands alone.
    if (lastArgument && ClientIdOf(*lastArgument))
        command.resize(last);
    else if (!command.empty())
        command += u' ';
    command.append(restartSwitch.begin(), restartSwitch.end());
    return command;
}
