#include "Update.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>

#include "Version.h"


namespace {

const int kDefaultTimeoutMs = 15000;
// How long the end of the program lets running checks tear down before it goes on.
const int kExitGraceMs = 100;

// Read and written on the window thread only (Start and the test hooks).
QString g_testServer;
int g_testTimeoutMs = 0;

std::atomic<int> g_finished{0};

// Threads of the checks still running, so the end of the program can stop them
// before Qt's own objects go away under them.
QMutex g_mutex;
QSet<QThread*> g_running;

void StopRunningChecks()
{
    QList<QThread*> threads;
    {
        QMutexLocker lock(&g_mutex);
        threads = g_running.values();
    }
    // Quitting the thread's loop deletes the check, which aborts its request.
    for (QThread* t : threads)
        t->quit();
    QDeadlineTimer deadline(kExitGraceMs);
    for (QThread* t : threads)
        t->wait(deadline);
    // A thread still running now is left to the end of the process; it is never
    // destroyed while running.
}

void InstallExitHook()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Runs at the destruction of the application object, whether or not its
    // event loop ran.
    qAddPostRoutine(StopRunningChecks);
}

} // namespace

void TUpdate::SetServerForTesting(const QString& hostAndPort)
{
    g_testServer = hostAndPort;
}

void TUpdate::SetTimeoutForTesting(int ms)
{
    g_testTimeoutMs = ms;
}

int TUpdate::FinishedCount()
{
    return g_finished.load();
}

int TUpdate::PendingCount()
{
    QMutexLocker lock(&g_mutex);
    return int(g_running.size());
}

void TUpdate::Start()
{
    if (!QCoreApplication::instance())
        return;
    InstallExitHook();

    const QString host = g_testServer.isEmpty() ? QStringLiteral(TESSARVINO_WEB_HOST) : g_testServer;
    const QString base = QStringLiteral("http://") + host;
    const int timeout = g_testTimeoutMs > 0 ? g_testTimeoutMs : kDefaultTimeoutMs;

    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("TUpdate"));
    auto* check = new TUpdate(base + QStringLiteral("/projekty/wersje/tessarvino.txt"),
                              base + QStringLiteral("/tessarvino"), timeout);
    check->FThread = thread;
    check->moveToThread(thread);

    connect(thread, &QThread::started, check, &TUpdate::Execute);
    // The check is deleted on its own thread as the thread ends; the thread
    // object is deleted on the window thread afterwards.
    connect(thread, &QThread::finished, check, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    {
        QMutexLocker lock(&g_mutex);
        g_running.insert(thread);
    }
    thread->start();
}

TUpdate::TUpdate(const QString& versionUrl, const QString& homeUrl, int timeoutMs)
    : FVersionUrl(versionUrl), FHomeUrl(homeUrl), FTimeoutMs(timeoutMs)
{
}

TUpdate::~TUpdate()
{
    // Deleting the client aborts a request still under way; its reply must not
    // call back into this half-destroyed object.
    if (FReply)
        disconnect(FReply, nullptr, this, nullptr);
    FReply = nullptr;
    delete FHttp;
    FHttp = nullptr;
    // Both counts change together, so a finished check is never seen pending.
    QMutexLocker lock(&g_mutex);
    g_running.remove(FThread);
    g_finished.fetch_add(1);
}

void TUpdate::Execute()
{
    FHttp = new QNetworkAccessManager;

    QNetworkRequest request{QUrl(FVersionUrl)};
    // A redirection is a failure, as it is for a plain HTTP client.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The body is compared byte for byte: ask for it uncompressed, and since we
    // set the header ourselves Qt leaves any content coding alone.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(FTimeoutMs);

    FReply = FHttp->get(request);
    connect(FReply, &QNetworkReply::finished, this, &TUpdate::ReplyFinished);

    // A server that trickles bytes keeps the transfer time-out from firing;
    // this bounds the whole check.
    QTimer::singleShot(2 * FTimeoutMs, this, [this] {
        if (FReply)
            FReply->abort();
    });
}

void TUpdate::ReplyFinished()
{
    QNetworkReply* reply = FReply;
    FReply = nullptr;
    if (!reply)
        return;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray body = reply->readAll();
        if (body != QByteArray(Version))
            Dlg::OpenUrl(FHomeUrl);
    }
    // Every other outcome ends the check without a word.
    reply->deleteLater();
    FThread->quit();
}
