#include "kit/web/WebWindow.h"

#include "kit/MenuKeys.h"
#include "kit/MoveKeys.h"
#include "kit/Platform.h"
#include "kit/TabOrder.h"
#include "kit/WindowPlacement.h"
#include "kit/web/Dom.h"

#include <emscripten/emscripten.h>
#include <map>

namespace {

std::map<int, std::unique_ptr<WebWindow>>& Windows() {
    static std::map<int, std::unique_ptr<WebWindow>> windows;
    return windows;
}

// Numbers are never used twice: a late message never reaches a new window.
int nextNumber = 1;

// The dialogs by their numbers, in the order they were last activated.
std::vector<int>& Activated() {
    static std::vector<int> order;
    return order;
}

} // namespace

WebWindow* WebWindow::Create(Kind kind, WebWindow* parent) {
    auto window = std::make_unique<WebWindow>();
    window->number = nextNumber++;
    window->kind = kind;
    window->parent = parent;
    WebWindow* made = window.get();
    Windows().emplace(made->number, std::move(window));
    if (parent)
        parent->controls.push_back(made);
    return made;
}

void WebWindow::Destroy(WebWindow* window) {
    if (!window)
        return;
    qdom_destroy(window->number);
    // The controls go before the window itself, because the list walked here is a member of the
    // window and dies with it.
    for (WebWindow* control : window->controls)
        Windows().erase(control->number);
    Windows().erase(window->number);
}

WebWindow* WebWindow::Find(int number) {
    const auto found = Windows().find(number);
    return found == Windows().end() ? nullptr : found->second.get();
}

WebWindow* WebWindow::Control(int id) const {
    // An id of -1 matches nothing, even where a control carries it.
    if (id == -1)
        return nullptr;
    for (WebWindow* control : controls)
        if (control->controlId == id)
            return control;
    return nullptr;
}

const WebWindow* WebWindow::TabStopAfter(int from, bool forward) const {
    std::vector<TabOrderControl> order;
    for (const WebWindow* control : controls)
        order.push_back({bool(control->style & WS_TABSTOP), control->enabled,
                         bool(control->style & WS_VISIBLE)});
    const int next = NextTabStop(order, from, forward);
    return next < 0 ? nullptr : controls[static_cast<size_t>(next)];
}

void WebWindow::Activate() {
    std::erase(Activated(), number);
    Activated().push_back(number);
    qdom_show_active(number);
}

WebWindow* WebWindow::Active() {
    for (auto number = Activated().rbegin(); number != Activated().rend(); ++number)
        if (WebWindow* window = Find(*number); window && window->enabled)
            return window;
    return nullptr;
}

WebWindow* WebWindow::Front() {
    // A message box is modal over every window, and the newest is on top.
    for (auto found = Windows().rbegin(); found != Windows().rend(); ++found)
        if (found->second->kind == Kind::MessageBox && !found->second->ended)
            return found->second.get();
    return Active();
}

void WebWindow::PlaceAll() {
    // A window is made after its owner, so has a higher number.
    std::vector<int> numbers;
    for (const auto& [number, window] : Windows())
        if (window->kind != Kind::Control && !window->minimised)
            numbers.push_back(number);
    for (const int number : numbers)
        if (WebWindow* window = Find(number)) {
            WebWindow* owner = Find(window->owner);
            PlaceAfterWorkAreaChange(window->Handle(), owner ? owner->Handle() : nullptr,
                                     window->movedByUser);
        }
}

void WebWindow::MoveOnPage(int left, int top) {
    const RECT frame = platform::WindowFrame(Handle());
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const RECT moved{left, top, left + width, top + height};
    const RECT kept = KeptOnWorkArea(moved, platform::WorkArea(Handle()));
    if (kept.left == frame.left && kept.top == frame.top)
        return;
    movedByUser = true;
    platform::MoveWindowFrame(Handle(), kept.left, kept.top);
}

void PublishMenu(int window, const WindowMenu& menu) {
    qdom_menu_set(window);
    for (int position = 0; position < menu.Count(); ++position) {
        const WindowMenu::Item& item = *menu.At(position);
        const std::u16string_view text(item.text.GetString(),
                                       static_cast<size_t>(item.text.GetLength()));
        qdom_menu_add(window, item.flags, static_cast<uint32_t>(item.id), item.text.GetString(),
                      item.text.GetLength(), AccessKeyPosition(text));
    }
}

extern "C" {

// The page changed its size (a phone turned, a window resized): its windows
// are placed again on it. It never waits.
EMSCRIPTEN_KEEPALIVE void quandrel_page_resized() { WebWindow::PlaceAll(); }

// A key while the window `number` moves by the keyboard, as its virtual-key
// code: the window moves as the kit's rule says. Returns whether the move
// goes on. It never waits.
EMSCRIPTEN_KEEPALIVE int quandrel_move_key(int number, int keyCode) {
    WebWindow* window = WebWindow::Find(number);
    if (!window || window->kind == WebWindow::Kind::Control)
        return 0;
    const MoveKey move = MoveKeyFor(static_cast<UINT>(keyCode));
    switch (move.action) {
    case MoveKey::Action::Step: {
        const RECT frame = platform::WindowFrame(window->Handle());
        window->MoveOnPage(frame.left + move.dx, frame.top + move.dy);
        return 1;
    }
    case MoveKey::Action::Keep:
        return 0;
    case MoveKey::Action::TakeBack:
        // Back where it was, as it was: a window never moved before is
        // placed again after a resize as it was when it opened.
        window->MoveOnPage(window->movedFrom.left, window->movedFrom.top);
        window->movedByUser = window->movedByUserFrom;
        return 0;
    case MoveKey::Action::Ignore:
        break;
    }
    return 1;
}

// The user drags the window `number` by its caption to (left, top) on the
// page. It never waits.
EMSCRIPTEN_KEEPALIVE void quandrel_drag_window(int number, int left, int top) {
    WebWindow* window = WebWindow::Find(number);
    if (window && window->kind != WebWindow::Kind::Control)
        window->MoveOnPage(left, top);
}
}
