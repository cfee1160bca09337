#include "xdgshell.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <unistd.h>

namespace {
// xdg-mime only reads a few small files; the bound keeps a hung helper from freezing the dialog.
constexpr int QueryTimeoutMs = 5000;

// The shell waits for xdg-open as its background job. Only this waiting shell is ever killed
// (when the program ends), so xdg-open and the browser it started live on.
constexpr char LaunchScript[] = "\"$1\" \"$2\" & wait $!";
} // namespace

XdgShell::XdgShell(QObject *parent)
    : XdgShell(QStringLiteral("xdg-mime"), QStringLiteral("xdg-open"), parent)
{
}

XdgShell::XdgShell(const QString &xdgMime, const QString &xdgOpen, QObject *parent)
    : QObject(parent)
    , m_xdgMime(xdgMime)
    , m_xdgOpen(xdgOpen)
{
}

XdgShell::~XdgShell()
{
    // Disconnect first: a launch ended here was not a failure the user should hear about.
    const auto launches = findChildren<QProcess *>(Qt::FindDirectChildrenOnly);
    for (QProcess *launch : launches) {
        disconnect(launch, nullptr, this, nullptr);
        if (launch->state() != QProcess::NotRunning) {
            launch->kill();
            launch->waitForFinished();
        }
    }
}

void XdgShell::setGracePeriod(std::chrono::milliseconds period)
{
    m_gracePeriod = period;
}

bool XdgShell::hasHtmlHandler()
{
    return !defaultHandler(QStringLiteral("text/html")).isEmpty()
        || !defaultHandler(QStringLiteral("x-scheme-handler/http")).isEmpty();
}

QString XdgShell::defaultHandler(const QString &mimeType) const
{
    QProcess query;
    query.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(m_xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

void XdgShell::openUrl(const QString &url, std::function<void()> failed)
{
    auto *launch = new QProcess(this);
    launch->setProgram(QStringLiteral("/bin/sh"));
    launch->setArguments({QStringLiteral("-c"), QLatin1String(LaunchScript),
                          QStringLiteral("velvane"), m_xdgOpen, url});
    // No pipes to us: the browser inherits our output as it would from a detached start, and
    // never meets a closed pipe once we are gone.
    launch->setStandardInputFile(QProcess::nullDevice());
    launch->setProcessChannelMode(QProcess::ForwardedChannels);
    // A session of its own, as a detached start would have: a Ctrl+C or hangup meant for us
    // does not reach the browser.
    launch->setChildProcessModifier([] { ::setsid(); });

    const QDeadlineTimer window(m_gracePeriod, Qt::PreciseTimer);
    connect(launch, &QProcess::finished, this,
            [launch, failed, window](int exitCode, QProcess::ExitStatus status) {
                launch->deleteLater();
                if ((status != QProcess::NormalExit || exitCode != 0) && !window.hasExpired())
                    failed();
            });
    connect(launch, &QProcess::errorOccurred, this, [launch, failed](QProcess::ProcessError error) {
        // Other errors are followed by finished().
        if (error == QProcess::FailedToStart) {
            launch->deleteLater();
            failed();
        }
    });
    launch->start();
}
