// The web layer's application: the "executable" (the page's loader) and the
// message loop.

#include "kit/ApplicationName.h"
#include "kit/Platform.h"
#include "kit/web/Dom.h"
#include "kit/web/MessageQueue.h"
#include "kit/web/WebIcon.h"

namespace {

// A text of the page's JavaScript part, up to 2048 UTF-16 units.
CString PageText(int (*copy)(char16_t*, int)) {
    char16_t buffer[2048] = {};
    const int length = copy(buffer, 2047);
    return CString(std::u16string_view(buffer, static_cast<size_t>(length > 0 ? length : 0)));
}

} // namespace

struct platform::Application::State {};

platform::Application::Application(int /*argc*/, char** /*argv*/, void (*reportException)())
    : m_state(std::make_unique<State>()) {
    MessageQueue::SetReporter(reportException);
}

platform::Application::~Application() = default;

// The program has ended, but the page stays: it shows the program's icon
// and name, which start it again as the page started it, through main.
int platform::Application::Finish(int result) {
    const CString name = AfxGetAppName();
    const CString& icon = WebIcon::ApplicationIcon();
    qdom_end_program(name.GetString(), name.GetLength(), icon.GetString(), icon.GetLength());
    return result;
}

// The page takes a window's caption from the window itself.
void platform::NameApplication(const CString& /*name*/) {}

// The executable of the page is its loader, "Quandrel.js", with the wasm
// module inside it, in the folder of the page's address.
CString platform::ExecutableFolder() { return PageText(qdom_page_folder); }

CString platform::ExecutableFileName() { return PageText(qdom_module_name); }

// The browser's controls need no initialising.
void platform::InitialiseCommonControls() {}

// Nothing on the page quits the thread's loop: it runs until the page goes.
int platform::RunMessageLoop() {
    static const bool quit = false;
    MessageQueue::RunUntil(quit);
    return 0;
}
