#include "kit/KitApplication.h"

#include "kit/QtText.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

KitApplication::KitApplication(int& argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    m_application = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    InstallChineseTranslations(*m_application);
}

KitApplication::~KitApplication() = default;

void KitApplication::InstallChineseTranslations(QApplication& application) {
    // Embedded at build time; the installed catalogue is the fallback.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/kit/translations/qtbase_zh_CN.qm")) ||
        translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

CString KitApplication::CommandLineAfterProgram() const {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return FromQString(arguments.join(QChar(u' ')));
}
