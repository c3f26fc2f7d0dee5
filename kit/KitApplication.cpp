#include "kit/KitApplication.h"

#include "kit/QtText.h"
#include "kit/Resources.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

KitApplication::KitApplication(int& argc, char** argv) {
    const ManifestResource* manifest = AfxGetResourceSet().manifest;
    // DPI-aware: windows follow the screen's scale factor exactly, drawn
    // crisp at that size rather than stretched.
    if (!manifest || manifest->dpiAware)
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    m_application = std::make_unique<QApplication>(argc, argv);
    // Visual styles: the desktop's own widget style, which Qt picks by
    // itself; without them, the plain classic look. The execution level
    // asks for nothing: the program never seeks more rights than the user's.
    if (manifest && !manifest->useVisualStyles)
        QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setQuitOnLastWindowClosed(false);
    // On Wayland this is the windows' app id, which ties them to the entry.
    if (const char16_t* entry = AfxGetResourceSet().desktopEntryId)
        QGuiApplication::setDesktopFileName(QString::fromUtf16(entry));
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
