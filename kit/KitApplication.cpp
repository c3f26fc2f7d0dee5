#include "kit/KitApplication.h"

#include "kit/Resources.h"
#include "kit/SessionClient.h"

#include <QApplication>
#include <QLatin1String>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {
KitApplication* instance = nullptr;
} // namespace

KitApplication::KitApplication(int argc, char** argv) {
    if (argc > 0 && argv[0]) {
        m_programName = argv[0];
        m_qtArgc = 1;
        m_qtArgv[0] = m_programName.data();
        m_arguments.assign(argv + 1, argv + argc);
    }
    const ManifestResource* manifest = AfxGetResourceSet().manifest;
    // DPI-aware: windows follow the screen's scale factor exactly, drawn
    // crisp at that size rather than stretched.
    if (!manifest || manifest->dpiAware)
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Qt's xcb platform would otherwise register with the session manager
    // by itself, blocking until the manager answers.
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
    m_application = std::make_unique<QApplication>(m_qtArgc, m_qtArgv);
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
    instance = this;
}

KitApplication::~KitApplication() {
    if (instance == this)
        instance = nullptr;
    // The session client's socket notifier goes before the Qt application.
    m_sessionClient.reset();
}

KitApplication* KitApplication::Instance() { return instance; }

void KitApplication::AdoptSessionClient(std::unique_ptr<SessionClient> client) {
    m_sessionClient = std::move(client);
}

int KitApplication::Finish(int result) {
    m_sessionClient.reset();
    // Destroying the Qt application on Wayland joins Qt's Wayland event
    // thread, which at times waits in wl_display_read_events for a read
    // the main thread prepared and never completes: the windows are gone,
    // but the process never ends. Nothing is left to do at this point (the
    // windows are destroyed, the session connection is closed, the program
    // keeps no files), so the process ends without that teardown; the
    // compositor frees what the connection held once it closes.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}

void KitApplication::InstallChineseTranslations(QApplication& application) {
    // Embedded at build time; the installed catalogue is the fallback.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral(":/kit/translations/qtbase_zh_CN.qm")) ||
        translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
