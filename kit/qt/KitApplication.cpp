#include "kit/qt/KitApplication.h"

#include "kit/ResourceTable.h"
#include "kit/qt/QtText.h"
#include "kit/qt/ReportingApplication.h"
#include "kit/qt/SessionClient.h"
#include "kit/qt/SessionPlatform.h"
#include "kit/qt/WaylandGlobals.h"

#include <QApplication>
#include <QLatin1String>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// While Qt starts the window system, its messages are held back. If it
// cannot start (no display, a wrong one, an unknown platform), Qt would
// print a screenful and abort with a core dump; instead the program says in
// one line why, as a Linux program does, and ends with status 1.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler handlerBeforeStart = nullptr;
const char* programName = "";

QString WhyPlatformFailed(const QString& platform, bool found) {
    if (!found)
        return QStringLiteral("unknown window system platform \"%1\"").arg(platform);
    if (platform == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty() ? QStringLiteral("cannot open display (DISPLAY is not set)")
                                 : QStringLiteral("cannot open display %1").arg(display);
    }
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("cannot connect to Wayland display %1")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
    return QStringLiteral("cannot start window system platform \"%1\"").arg(platform);
}

// One reason for each platform Qt tried, from the messages it gave.
QString WhyNoWindowSystem() {
    static const QRegularExpression tried(
        QStringLiteral("Could not (load|find) the Qt platform plugin \"([^\"]*)\""));
    QStringList reasons;
    for (const HeldMessage& held : heldMessages) {
        const QRegularExpressionMatch match = tried.match(held.text);
        if (match.hasMatch())
            reasons << WhyPlatformFailed(match.captured(2),
                                         match.captured(1) == QLatin1String("load"));
    }
    return reasons.isEmpty() ? QStringLiteral("cannot start the window system")
                             : reasons.join(QStringLiteral("; "));
}

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back(
            {type, QByteArray(context.category ? context.category : "default"), text});
        return;
    }
    std::fprintf(stderr, "%s: %s\n", programName, WhyNoWindowSystem().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// The window system started: what Qt said meanwhile goes where it always goes.
void ReleaseHeldMessages() {
    qInstallMessageHandler(handlerBeforeStart);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, void (*reportException)()) {
    programName = argc > 0 ? argv[0] : "";
    if (const char* slash = std::strrchr(programName, '/'))
        programName = slash + 1;
    handlerBeforeStart = qInstallMessageHandler(HoldOrExit);
    auto application = std::make_unique<ReportingApplication>(argc, argv, reportException);
    ReleaseHeldMessages();
    return application;
}

} // namespace

namespace {
KitApplication* instance = nullptr;
} // namespace

KitApplication::KitApplication(int argc, char** argv, void (*reportException)()) {
    if (argc > 0 && argv[0]) {
        m_programName = argv[0];
        m_qtArgc = 1;
        m_qtArgv[0] = m_programName.data();
        m_arguments.assign(argv + 1, argv + argc);
        const SessionPlatform platform =
            ChooseSessionPlatform(SessionEnvironment::Current(), OfferedWaylandGlobals);
        if (const char* option = QtPlatformOption(platform)) {
            m_platform = option;
            m_qtArgv[m_qtArgc++] = m_platformOption.data();
            m_qtArgv[m_qtArgc++] = m_platform.data();
        }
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
    m_application = StartApplication(m_qtArgc, m_qtArgv, reportException);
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
