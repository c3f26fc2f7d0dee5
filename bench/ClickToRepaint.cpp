// Time from a click on a conversion button to its result box repainted, in
// the real dialog: the click is delivered, the handler converts and sets the
// text, and the event loop runs until the result box has painted itself.
// Prints the median and 95th percentile over many clicks for each button.

#include "kit/MessageBox.h"
#include "kit/qt/Handles.h"
#include "kit/qt/KitApplication.h"
#include "ui/CMyQuandrelDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

class PaintWatcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double Microseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

void Measure(CMyQuandrelDlg& dialog, int buttonId, int inputId, int resultId, const char* input,
             const char* name) {
    auto* inputBox = qobject_cast<QLineEdit*>(WidgetOf(dialog.GetDlgItem(inputId)->GetSafeHwnd()));
    QWidget* button = WidgetOf(dialog.GetDlgItem(buttonId)->GetSafeHwnd());
    QWidget* result = WidgetOf(dialog.GetDlgItem(resultId)->GetSafeHwnd());
    inputBox->setText(QString::fromLatin1(input));
    PaintWatcher watcher;
    result->installEventFilter(&watcher);
    std::vector<double> samples;
    for (int i = 0; i < 2000; ++i) {
        // A different result every time, so that every click repaints.
        qobject_cast<QLineEdit*>(result)->setText(QString());
        QApplication::processEvents();
        watcher.painted = false;
        const auto started = std::chrono::steady_clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        while (!watcher.painted)
            QApplication::processEvents();
        samples.push_back(Microseconds(std::chrono::steady_clock::now() - started));
    }
    result->removeEventFilter(&watcher);
    std::sort(samples.begin(), samples.end());
    std::printf("%s: median %.0f us, p95 %.0f us over %zu clicks\n", name,
                samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples.size());
}

} // namespace

int main(int argc, char** argv) {
    KitApplication application(argc, argv, AfxReportHandlerException);
    CMyQuandrelDlg dialog;
    if (!dialog.BeginModal())
        return 1;
    if (!QTest::qWaitForWindowExposed(WidgetOf(dialog.GetSafeHwnd())))
        return 1;
    Measure(dialog, 1001, 1000, 1002, "4294967295", "click 1001 -> box 1002 repainted");
    Measure(dialog, 1003, 1004, 1005, "ZZZZZZZ", "click 1003 -> box 1005 repainted");
    dialog.FinishModal();
    return 0;
}
