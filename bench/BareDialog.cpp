// The yardstick for start-up: a bare Qt 6 dialog with the same nine widgets
// at the same places, written the plain Qt way.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Quandrel"));
    dialog.resize(395, 216);
    auto place = [&](QWidget* widget, int x, int y, int w, int h) {
        widget->setParent(&dialog);
        widget->setGeometry(x, y, w, h);
    };
    place(new QPushButton(QStringLiteral("确定")), 29, 182, 75, 23);
    place(new QPushButton(QStringLiteral("取消")), 291, 182, 75, 23);
    place(new QLabel(QStringLiteral("36进制转化工具")), 119, 24, 256, 24);
    place(new QLineEdit, 29, 49, 105, 26);
    place(new QPushButton(QStringLiteral("转为36进制数")), 161, 42, 87, 39);
    place(new QLineEdit, 266, 49, 105, 28);
    place(new QPushButton(QStringLiteral("转为10进制数")), 162, 98, 89, 34);
    place(new QLineEdit, 26, 102, 111, 23);
    place(new QLineEdit, 266, 99, 107, 28);
    dialog.show();
    return application.exec();
}
