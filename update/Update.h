#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "Version.h"

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// The check for a newer version: fetches the published version text from the
// program's web server on a thread of its own and opens the home page when the
// text is not exactly this program's version. It frees itself when done,
// reports nothing back and shows nothing; the program never waits for it.
class TUpdate : public QObject
{
    Q_OBJECT

public:
    // Starts one check and returns at once; no reference to it is kept.
    static void Start();

    // --- for tests ---
    // Points the checks at "host:port" instead of the program's web server;
    // empty goes back to the built-in host.
    static void SetServerForTesting(const QString& hostAndPort);
    // Time-out of a silent transfer in milliseconds; 0 goes back to the default.
    static void SetTimeoutForTesting(int ms);
    // Checks that have ended (whatever their outcome) since the program began.
    static int FinishedCount();
    // Checks whose thread is still running.
    static int PendingCount();

    static constexpr const char* Version = TESSARVINO_VERSION;

private:
    TUpdate(const QString& versionUrl, const QString& homeUrl, int timeoutMs);
    ~TUpdate() override;

    void Execute();  // on the worker thread
    void ReplyFinished();

    QString FVersionUrl;
    QString FHomeUrl;
    int FTimeoutMs;
    QThread* FThread = nullptr;
    QNetworkAccessManager* FHttp = nullptr;
    QNetworkReply* FReply = nullptr;
};
