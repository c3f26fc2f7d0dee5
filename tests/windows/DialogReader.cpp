// Reads what the dialogs of another process show, from outside it, as the
// end-to-end tests under Wine need it: each visible top-level window with
// its caption, class, owner, state, rectangle, the work area of its screen
// and its close box, whether it is the foreground window, the control that
// has the keyboard focus, and each control's id, class, text and rectangle.
// Texts come with WM_GETTEXT; everything is printed as JSON in UTF-8.
//
//   dialog_reader dump [FILTER...]        the matching windows, as a JSON array
//   dialog_reader wait-gone [FILTER...]   waits until none matches (exit 1 on timeout)
//   dialog_reader read-decimal CODEPAGE TEXT
//                                         the conversion model's reading of TEXT
//                                         converted to CODEPAGE (65001, 936, 1252),
//                                         and its seven base-36 digits, as JSON
//   dialog_reader serve                   reads such commands from standard input,
//                                         one a line, arguments apart by tabs, and
//                                         answers each with one line
//
// FILTER: --caption TEXT, --class NAME, --exe FILE (the process's file name,
// such as Quandrel.exe), --pid NUMBER (the process's Windows id),
// --timeout MILLISECONDS (wait-gone; 30000 unless given).

#include "tests/support/ConversionModel.h"
#include "tests/support/JsonString.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Filter {
    std::optional<std::wstring> caption;
    std::optional<std::wstring> className;
    std::optional<std::wstring> exe;
    std::optional<DWORD> pid;
    DWORD timeout = 30000;
};

// --- output -----------------------------------------------------------------
std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring Wide(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    wide.pop_back(); // the terminating zero
    return wide;
}

std::string Quoted(const std::wstring& text) { return JsonString(Utf8(text)); }

// Bytes as they are, whatever the console's code page: standard output is a
// pipe to the test script.
void Print(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string Rectangle(const RECT& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", rect.left, rect.top, rect.right,
                  rect.bottom);
    return text;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// --- what a window shows ----------------------------------------------------
std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// WM_GETTEXT, sent to the window's own thread; a hung program gives no text
// rather than a hung reader.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    text.resize(copied);
    return text;
}

std::wstring ExecutableOf(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const BOOL found = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    if (!found)
        return {};
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    return slash ? slash + 1 : path;
}

std::string Control(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    return "{\"id\": " + std::to_string(GetDlgCtrlID(control)) +
           ", \"class\": " + Quoted(ClassOf(control)) + ", \"text\": " + Quoted(TextOf(control)) +
           ", \"enabled\": " + Bool(IsWindowEnabled(control)) +
           ", \"visible\": " + Bool(IsWindowVisible(control)) + ", \"rect\": " + Rectangle(rect) +
           "}";
}

// The controls in their order, which is the tab order.
std::string Controls(HWND window) {
    std::string out = "[";
    const char* separator = "";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        out += separator + Control(child);
        separator = ", ";
    }
    return out + "]";
}

// The id of the control with the keyboard focus when it is this window's,
// the window's own 0 when the window itself has it, else null.
std::string FocusIn(HWND window, const GUITHREADINFO& thread) {
    if (thread.hwndFocus == window)
        return "0";
    if (thread.hwndFocus && IsChild(window, thread.hwndFocus))
        return std::to_string(GetDlgCtrlID(thread.hwndFocus));
    return "null";
}

// Where the close box is, as the window itself answers WM_NCHITTEST along the
// middle of its caption bar: the centre of the run of HTCLOSE points nearest
// the bar's right end, in screen coordinates, or null without one.
std::string CloseBox(HWND window) {
    TITLEBARINFO title{};
    title.cbSize = sizeof(title);
    if (!GetTitleBarInfo(window, &title) || IsRectEmpty(&title.rcTitleBar))
        return "null";
    const LONG y = (title.rcTitleBar.top + title.rcTitleBar.bottom) / 2;
    const auto isCloseBox = [window, y](LONG x) {
        DWORD_PTR hit = HTNOWHERE;
        SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000,
                            &hit);
        return hit == HTCLOSE;
    };
    LONG right = title.rcTitleBar.right;
    while (right >= title.rcTitleBar.left && !isCloseBox(right))
        --right;
    if (right < title.rcTitleBar.left)
        return "null";
    LONG left = right;
    while (left > title.rcTitleBar.left && isCloseBox(left - 1))
        --left;
    char point[32];
    std::snprintf(point, sizeof point, "[%ld, %ld]", (left + right) / 2, y);
    return point;
}

// The work area of the screen the window is on: the screen less the task
// bar and the like, where a window is centred when it has no owner.
RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

std::string Window(HWND window, DWORD pid, const std::wstring& exe) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    RECT rect{};
    GetWindowRect(window, &rect);
    return "{\"handle\": " + std::to_string(reinterpret_cast<UINT_PTR>(window)) +
           ", \"pid\": " + std::to_string(pid) + ", \"exe\": " + Quoted(exe) +
           ", \"class\": " + Quoted(ClassOf(window)) + ", \"caption\": " + Quoted(TextOf(window)) +
           ", \"owner\": " +
           std::to_string(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))) +
           ", \"enabled\": " + Bool(IsWindowEnabled(window)) +
           ", \"active\": " + Bool(thread.hwndActive == window) +
           ", \"foreground\": " + Bool(GetForegroundWindow() == window) +
           ", \"focus\": " + FocusIn(window, thread) + ", \"rect\": " + Rectangle(rect) +
           ", \"workArea\": " + Rectangle(WorkArea(window)) +
           ", \"closeBox\": " + CloseBox(window) + ", \"controls\": " + Controls(window) + "}";
}

// --- which windows ----------------------------------------------------------
struct Search {
    const Filter& filter;
    std::vector<HWND> found;
};

bool Matches(HWND window, const Filter& filter) {
    if (!IsWindowVisible(window))
        return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (filter.pid && *filter.pid != pid)
        return false;
    if (filter.className && _wcsicmp(filter.className->c_str(), ClassOf(window).c_str()) != 0)
        return false;
    if (filter.exe && _wcsicmp(filter.exe->c_str(), ExecutableOf(pid).c_str()) != 0)
        return false;
    return !filter.caption || *filter.caption == TextOf(window);
}

BOOL CALLBACK Collect(HWND window, LPARAM search) {
    auto& s = *reinterpret_cast<Search*>(search);
    if (Matches(window, s.filter))
        s.found.push_back(window);
    return TRUE;
}

// Top-level windows, topmost first.
std::vector<HWND> Find(const Filter& filter) {
    Search search{filter, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Dump(const Filter& filter) {
    std::string out = "[";
    const char* separator = "";
    for (HWND window : Find(filter)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        out += separator + Window(window, pid, ExecutableOf(pid));
        separator = ", ";
    }
    return out + "]\n";
}

bool WaitGone(const Filter& filter) {
    const ULONGLONG deadline = GetTickCount64() + filter.timeout;
    while (!Find(filter).empty()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(20);
    }
    return true;
}

// --- commands ---------------------------------------------------------------
std::optional<Filter> ParseFilter(const std::vector<std::wstring>& args, size_t first) {
    Filter filter;
    for (size_t i = first; i + 1 < args.size(); i += 2) {
        const std::wstring& name = args[i];
        const std::wstring& value = args[i + 1];
        if (name == L"--caption")
            filter.caption = value;
        else if (name == L"--class")
            filter.className = value;
        else if (name == L"--exe")
            filter.exe = value;
        else if (name == L"--pid")
            filter.pid = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
        else if (name == L"--timeout")
            filter.timeout = static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
        else
            return std::nullopt;
    }
    if ((args.size() - first) % 2 != 0)
        return std::nullopt;
    return filter;
}

constexpr char kUsage[] = "usage: dialog_reader dump|wait-gone [--caption TEXT] [--class NAME] "
                          "[--exe FILE] [--pid NUMBER] [--timeout MS] | "
                          "read-decimal CODEPAGE TEXT | serve\n";

// The model's answer for what the scenarios paste, so that they compare
// the program with the same model as the unit tests.
std::string ReadDecimal(const std::wstring& codePage, const std::wstring& text) {
    const std::u16string units(text.begin(), text.end());
    const uint32_t value = model::ReadDecimal(
        units, static_cast<unsigned>(std::wcstoul(codePage.c_str(), nullptr, 10)));
    const std::u16string base36 = model::Base36Seven(value);
    return "{\"value\": " + std::to_string(value) +
           ", \"base36\": " + Quoted(std::wstring(base36.begin(), base36.end())) + "}\n";
}

// Runs one command; its answer goes to standard output. Returns the exit status.
int Run(const std::vector<std::wstring>& args) {
    if (args.size() == 3 && args[0] == L"read-decimal") {
        Print(ReadDecimal(args[1], args[2]));
        return 0;
    }
    const std::optional<Filter> filter = args.empty() ? std::nullopt : ParseFilter(args, 1);
    if (!filter) {
        Print(kUsage);
        return 2;
    }
    if (args[0] == L"dump") {
        Print(Dump(*filter));
        return 0;
    }
    if (args[0] == L"wait-gone") {
        const bool gone = WaitGone(*filter);
        Print(gone ? "gone\n" : "still there\n");
        return gone ? 0 : 1;
    }
    Print(kUsage);
    return 2;
}

std::vector<std::wstring> Fields(const std::string& line) {
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(Wide(line.substr(start, tab - start).c_str()));
    fields.push_back(Wide(line.substr(start).c_str()));
    return fields;
}

// Commands from standard input until it ends; one process for a whole
// scenario's many reads.
int Serve() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                Run(Fields(line));
        }
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wstring(argv[1]) == L"serve")
        return Serve();
    return Run(std::vector<std::wstring>(argv + 1, argv + argc));
}
