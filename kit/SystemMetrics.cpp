#include "kit/SystemMetrics.h"


#include <QApplication>
#include <QStyle>

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    default:
        return 0;
    }
}
