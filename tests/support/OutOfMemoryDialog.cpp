// A program of the kit whose memory runs out in a message handler: its one
// dialog, on template 102 of the program's resources, copies box 1000 into
// box 1002 when button 1001 is pressed, and the first time the first
// allocation of that copy fails. The std::bad_alloc leaves the handler; the
// kit must report it in a message box titled with the application name and
// keep the dialog open, so that the next press copies.

#include "kit/CDataExchange.h"
#include "kit/CDialogEx.h"
#include "kit/CEdit.h"
#include "kit/CWinApp.h"

#include <cstdlib>
#include <new>

namespace {

bool failNextAllocation = false;

// While it lives, the next allocation fails.
class FailingAllocation {
public:
    FailingAllocation() { failNextAllocation = true; }
    ~FailingAllocation() { failNextAllocation = false; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};

} // namespace

// Every allocation of the program's own code comes here (the array and
// nothrow forms call this one).
void* operator new(std::size_t size) {
    if (failNextAllocation) {
        failNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

class CopyingDialog : public CDialogEx {
    DECLARE_MESSAGE_MAP()

public:
    CopyingDialog() : CDialogEx(102) {}

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        CDialogEx::DoDataExchange(exchange);
        DDX_Control(exchange, 1000, m_source);
        DDX_Control(exchange, 1002, m_target);
    }

    void OnCopy() {
        CString text;
        if (m_failedOnce) {
            m_source.GetWindowText(text);
        } else {
            m_failedOnce = true;
            FailingAllocation failing;
            m_source.GetWindowText(text); // more than a short string's room: allocates
        }
        m_target.SetWindowText(text);
    }

    CEdit m_source;
    CEdit m_target;
    bool m_failedOnce = false;
};

BEGIN_MESSAGE_MAP(CopyingDialog, CDialogEx)
    ON_BN_CLICKED(1001, &CopyingDialog::OnCopy)
END_MESSAGE_MAP()

class OutOfMemoryApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CopyingDialog dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

OutOfMemoryApp theApp;

} // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
