#include "kit/MessageBox.h"

#include "kit/CWinApp.h"
#include "kit/QtText.h"

#include <QApplication>
#include <QMessageBox>

int AfxMessageBox(const CString& text, UINT type) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQString(AfxGetAppName()));
    box.setText(ToQString(text));
    box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                 : (type & 0xF0) == MB_ICONERROR    ? QMessageBox::Critical
                                                    : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}
