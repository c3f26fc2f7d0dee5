// The Win32 layer's hand-over to Windows where Wine cannot show it from
// outside: the help file and topic it asks WinHelpW for, the command it
// registers with RegisterApplicationRestart (which Wine cannot read back),
// and what its default processing makes of WM_HELP under each modifier key
// and of WM_ENDSESSION.
//
// Fakes stand in for WinHelpW, RegisterApplicationRestart and
// GetCommandLineW: the layer calls Windows through the import entries
// __imp_NAME, and this program defines those entries itself, so the linker
// takes them before the import libraries' own.

#include "kit/CWinApp.h"
#include "kit/Platform.h"
#include "kit/WindowProcedure.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

namespace {

struct HelpRequest {
    std::wstring file;
    UINT command;
    ULONG_PTR data;
};

std::vector<HelpRequest> helpRequests;
BOOL helpAnswer = FALSE;

BOOL WINAPI FakeWinHelpW(HWND, LPCWSTR file, UINT command, ULONG_PTR data) {
    helpRequests.push_back({file ? file : L"", command, data});
    return helpAnswer;
}

struct Registration {
    std::wstring command;
    DWORD flags;
};

std::vector<Registration> registrations;

HRESULT WINAPI FakeRegisterApplicationRestart(PCWSTR command, DWORD flags) {
    registrations.push_back({command ? command : L"", flags});
    return S_OK;
}

// The command line the process is said to have, or its own when empty.
std::wstring commandLine;

LPWSTR WINAPI FakeGetCommandLineW() {
    if (!commandLine.empty())
        return commandLine.data();
    using GetCommandLine = LPWSTR(WINAPI*)();
    static const auto own = reinterpret_cast<GetCommandLine>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCommandLineW")));
    return own();
}

} // namespace

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier): the import entries' own names
BOOL(WINAPI* __imp_WinHelpW)(HWND, LPCWSTR, UINT, ULONG_PTR) = &FakeWinHelpW;
HRESULT(WINAPI* __imp_RegisterApplicationRestart)(PCWSTR, DWORD) = &FakeRegisterApplicationRestart;
LPWSTR(WINAPI* __imp_GetCommandLineW)() = &FakeGetCommandLineW;
// NOLINTEND(bugprone-reserved-identifier)
}

namespace {

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// The executable's folder (with its separator) and its file name less the
// extension.
std::pair<std::wstring, std::wstring> ExecutableFolderAndStem() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full = path;
    const size_t slash = full.find_last_of(L"\\/");
    const std::wstring name = full.substr(slash + 1);
    return {full.substr(0, slash + 1), name.substr(0, name.find_last_of(L'.'))};
}

// The layer asks WinHelpW for the file and topic the kit names, and reports
// whether the viewer started.
TEST(Win32Layer, HelpAsksWinHelpForTheGivenFileAndTopic) {
    for (const BOOL answer : {FALSE, TRUE}) {
        helpRequests.clear();
        helpAnswer = answer;
        EXPECT_EQ(platform::ShowHelp(CString(u"C:\\Program Files\\Q\\Quandrel.v2.HLP"), 0x20066),
                  answer != FALSE);
        ASSERT_EQ(helpRequests.size(), 1u);
        EXPECT_EQ(helpRequests[0].file, L"C:\\Program Files\\Q\\Quandrel.v2.HLP");
        EXPECT_EQ(helpRequests[0].command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(helpRequests[0].data, 0x20066u);
    }
}

// The whole way from the application's help command to the viewer: the
// help file beside this program, under its name, with no dialog open.
TEST(Win32Layer, HelpCommandAsksForTheFileBesideTheProgram) {
    const auto [folder, stem] = ExecutableFolderAndStem();
    helpRequests.clear();
    helpAnswer = TRUE; // no failure box, which would wait for the user
    AfxGetApp()->OnHelp();
    ASSERT_EQ(helpRequests.size(), 1u);
    EXPECT_EQ(helpRequests[0].file, folder + stem + L".HLP");
    EXPECT_EQ(helpRequests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(helpRequests[0].data, 0u);
}

struct RestartCase {
    const char* name;
    std::wstring commandLine;
    std::wstring arguments; // what comes before the switch
};

const RestartCase kRestartCases[] = {
    {"no arguments", L"\"C:\\Program Files\\Quandrel\\Quandrel.exe\"", L""},
    {"no arguments, blanks after the name", L"Quandrel.exe \t ", L""},
    {"arguments as given", L"\"C:\\Program Files\\Quandrel\\Quandrel.exe\" /p \"C:\\x y.txt\" 中文",
     L"/p \"C:\\x y.txt\" 中文 "},
    {"blanks kept between arguments", L"Quandrel.exe  a \t b", L"a \t b "},
};

// Windows puts the executable before the registered command: the layer
// registers the process's arguments, byte for byte, then the kit's switch.
TEST(Win32Layer, RestartCommandIsTheArgumentsThenTheSwitch) {
    const std::wregex restartSwitch(L"/RestartByRestartManager:\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{"
                                    L"4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    for (const auto& row : kRestartCases) {
        SCOPED_TRACE(row.name);
        registrations.clear();
        commandLine = row.commandLine;
        platform::RegisterForRestart([] {});
        commandLine.clear();
        ASSERT_EQ(registrations.size(), 1u);
        const std::wstring& command = registrations[0].command;
        ASSERT_GE(command.size(), row.arguments.size());
        EXPECT_EQ(command.substr(0, row.arguments.size()), row.arguments);
        EXPECT_TRUE(std::regex_match(command.substr(row.arguments.size()), restartSwitch))
            << Utf8(command);
        EXPECT_EQ(registrations[0].flags, 0u);
    }
}

// A dialog of the layer's own making (template 102 of this program's
// resources), whose object counts the help commands and leaves everything
// else to the layer's default processing. One for the whole program, made
// on first use and left to the process's end: under Wine, destroying a
// window of a thread that runs no message loop waits two seconds.
class CountingDialog : public WindowProcedure {
public:
    static CountingDialog& Shared() {
        static auto* dialog = new CountingDialog;
        return *dialog;
    }

    void Attach(HWND window) override { m_window = window; }
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG)
            return TRUE;
        if (message == WM_COMMAND && LOWORD(wParam) == ID_HELP) {
            ++helpCommands;
            return 0;
        }
        return platform::DefaultProcessing(m_window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    int helpCommands = 0;

private:
    CountingDialog() { platform::CreateDialogWindow(102, this, nullptr); }
};

// The keyboard state of this thread, as GetKeyState reads it, with `key`
// (0 for none) held down.
void HoldOnly(int key) {
    BYTE keys[256] = {};
    if (key)
        keys[key] = 0x80;
    SetKeyboardState(keys);
}

// Windows sends WM_HELP for F1 whatever the modifier keys; only F1 alone
// asks for help.
TEST(Win32Layer, HelpKeyAloneBecomesTheHelpCommand) {
    const struct {
        const char* name;
        int key;
        int helpCommands;
    } rows[] = {{"F1", 0, 1},
                {"Shift+F1", VK_SHIFT, 0},
                {"Ctrl+F1", VK_CONTROL, 0},
                {"Alt+F1", VK_MENU, 0},
                {"left Windows key+F1", VK_LWIN, 0},
                {"right Windows key+F1", VK_RWIN, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CountingDialog& dialog = CountingDialog::Shared();
        ASSERT_NE(dialog.m_window, nullptr);
        dialog.helpCommands = 0;
        HoldOnly(row.key);
        HELPINFO info{};
        info.cbSize = sizeof(info);
        SendMessageW(dialog.m_window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        HoldOnly(0);
        EXPECT_EQ(dialog.helpCommands, row.helpCommands);
    }
}

// The end of the session ends the running dialogs through what the kit
// handed over with the restart registration; a session that goes on does
// not.
TEST(Win32Layer, EndOfSessionEndsTheDialogs) {
    int ended = 0;
    platform::RegisterForRestart([&ended] { ++ended; });
    const CountingDialog& dialog = CountingDialog::Shared();
    ASSERT_NE(dialog.m_window, nullptr);
    EXPECT_NE(SendMessageW(dialog.m_window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 0);
    SendMessageW(dialog.m_window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ended, 0);
    SendMessageW(dialog.m_window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ended, 1);
    SendMessageW(dialog.m_window, WM_ENDSESSION, TRUE, 0); // shut-down
    EXPECT_EQ(ended, 2);
    platform::RegisterForRestart([] {});
}

} // namespace
