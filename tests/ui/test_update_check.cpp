// The update check against a small HTTP server of the test's own on 127.0.0.1.

#include "Dialogs.h"
#include "Update.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Answers every request with the reply of its current mode:
// "body:<text>" a 200 with that body, "404", "302" (to /elsewhere on the same
// server), "silent" (reads the request and never answers).
class TLocalServer : public QObject
{
public:
    TLocalServer()
    {
        server = new QTcpServer(this);
        server->listen(QHostAddress::LocalHost, 0);
        connect(server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server->nextPendingConnection())
                Serve(s);
        });
    }

    QString HostAndPort() const
    {
        return QStringLiteral("127.0.0.1:%1").arg(server->serverPort());
    }

    QString mode = QStringLiteral("body:3.5");
    QStringList paths;  // request targets, in order of arrival
    QList<QByteArray> heads;
    std::function<void()> onRequest;

private:
    void Serve(QTcpSocket* s)
    {
        auto* buffer = new QByteArray;
        connect(s, &QObject::destroyed, [buffer] { delete buffer; });
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            buffer->append(s->readAll());
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            buffer->clear();
            heads << head;
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            paths << QString::fromLatin1(requestLine.value(1));
            Answer(s);
            if (onRequest)
                onRequest();
        });
    }

    void Answer(QTcpSocket* s)
    {
        QByteArray reply;
        if (mode.startsWith(QStringLiteral("body:"))) {
            const QByteArray body = mode.mid(5).toLatin1();
            reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else if (mode == QStringLiteral("404")) {
            // A body that would open the page if the status were ignored.
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nConnection: close\r\n\r\n3.6";
        } else if (mode == QStringLiteral("302")) {
            reply = "HTTP/1.1 302 Found\r\nLocation: http://" + HostAndPort().toLatin1()
                    + "/elsewhere\r\nContent-Length: 3\r\nConnection: close\r\n\r\n3.6";
        } else {
            return;  // silent: the connection stays open, nothing is sent
        }
        s->write(reply);
        s->disconnectFromHost();
    }

    QTcpServer* server;
};

// A server a check may still be waiting on when the program ends: it lives to
// the end of the process, reachable, so the leak checker does not count it.
TLocalServer* LastingServer()
{
    static auto* kept = new std::vector<TLocalServer*>;   // never destroyed
    kept->push_back(new TLocalServer);
    return kept->back();
}

// What the dialog seam was asked; the checks call it from their own threads.
struct TRecorder
{
    QMutex mutex;
    QList<Dlg::Call> calls;

    void Install()
    {
        Dlg::SetResponder([this](const Dlg::Call& call) -> QVariant {
            QMutexLocker lock(&mutex);
            calls << call;
            return QVariant(int(Dlg::IDOK));
        });
    }
    void Clear()
    {
        QMutexLocker lock(&mutex);
        calls.clear();
    }
    QStringList Urls()
    {
        QMutexLocker lock(&mutex);
        QStringList out;
        for (const Dlg::Call& c : calls)
            if (c.kind == QStringLiteral("url"))
                out << c.text;
        return out;
    }
    int Others()
    {
        QMutexLocker lock(&mutex);
        int n = 0;
        for (const Dlg::Call& c : calls)
            if (c.kind != QStringLiteral("url"))
                ++n;
        return n;
    }
};

const char* kChildFlag = "--pending-check-child";

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private:
    // Kept to the end of the process, so a check can still be waiting on it
    // when the program ends.
    TLocalServer* server = LastingServer();
    TRecorder recorder;

    QString HomeUrl() const
    {
        return QStringLiteral("http://") + server->HostAndPort() + QStringLiteral("/tessarvino");
    }

    // Starts one check and waits until it has ended.
    void RunCheck()
    {
        const int before = TUpdate::FinishedCount();
        TUpdate::Start();
        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::FinishedCount(), before + 1, 10000);
    }

private slots:
    void initTestCase()
    {
        recorder.Install();
        TUpdate::SetServerForTesting(server->HostAndPort());
    }

    void init()
    {
        recorder.Clear();
        server->paths.clear();
        server->heads.clear();
        TUpdate::SetTimeoutForTesting(0);
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("opens");
        QTest::newRow("own version") << "body:3.5" << false;
        QTest::newRow("newer") << "body:3.6" << true;
        QTest::newRow("older") << "body:3.4" << true;
        QTest::newRow("empty") << "body:" << true;
        QTest::newRow("own version and CRLF") << "body:3.5\r\n" << true;
        QTest::newRow("own version and blank") << "body:3.5 " << true;
        QTest::newRow("blank and own version") << "body: 3.5" << true;
        QTest::newRow("not found") << "404" << false;
        QTest::newRow("redirection") << "302" << false;
    }

    void versionText()
    {
        QFETCH(QString, mode);
        QFETCH(bool, opens);
        server->mode = mode;

        RunCheck();

        QCOMPARE(server->paths, QStringList{QStringLiteral("/projekty/wersje/tessarvino.txt")});
        QCOMPARE(recorder.Urls(), opens ? QStringList{HomeUrl()} : QStringList{});
        QCOMPARE(recorder.Others(), 0);
    }

    void bodyIsAskedForUncompressed()
    {
        server->mode = QStringLiteral("body:3.5");
        RunCheck();
        QCOMPARE(server->heads.size(), 1);
        QVERIFY2(server->heads[0].toLower().contains("accept-encoding: identity"),
                 server->heads[0].constData());
    }

    void everyCheckOpensThePageOnItsOwn()
    {
        server->mode = QStringLiteral("body:3.6");
        const int before = TUpdate::FinishedCount();
        TUpdate::Start();
        TUpdate::Start();
        TUpdate::Start();
        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::FinishedCount(), before + 3, 10000);
        QCOMPARE(server->paths.size(), 3);
        QCOMPARE(recorder.Urls(), (QStringList{HomeUrl(), HomeUrl(), HomeUrl()}));
        QCOMPARE(recorder.Others(), 0);
    }

    void unreachableServerIsSilent()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close();

        TUpdate::SetServerForTesting(closed);
        RunCheck();
        TUpdate::SetServerForTesting(server->HostAndPort());

        QVERIFY(recorder.Urls().isEmpty());
        QCOMPARE(recorder.Others(), 0);
    }

    void silentServerTimesOut()
    {
        server->mode = QStringLiteral("silent");
        TUpdate::SetTimeoutForTesting(300);
        RunCheck();
        QCOMPARE(server->paths.size(), 1);
        QVERIFY(recorder.Urls().isEmpty());
        QCOMPARE(recorder.Others(), 0);
    }

    void waitingCheckDoesNotBlockTheWindow()
    {
        server->mode = QStringLiteral("silent");
        const int before = TUpdate::FinishedCount();
        TUpdate::Start();
        // The window thread serves the request, so its loop runs meanwhile.
        QTRY_COMPARE(server->paths.size(), 1);

        QPushButton button(QStringLiteral("OK"));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);

        // Still waiting for its answer: the test binary ends with it pending.
        QCOMPARE(TUpdate::FinishedCount(), before);
        QVERIFY(TUpdate::PendingCount() >= 1);
    }

    void programEndsWhileACheckWaits()
    {
        // A run of this binary that starts a check on a server that never
        // answers and quits its event loop as soon as the request is in.
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(20000), "the program waited for the check");
        const QByteArray out = child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("pending 1"), out.constData());
        // The child's check would give up only after a minute.
        QVERIFY(clock.elapsed() < 20000);
    }
};

// The child of programEndsWhileACheckWaits.
static int RunPendingCheckChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Dlg::SetResponder([](const Dlg::Call&) { return QVariant(); });
    auto* server = LastingServer();
    server->mode = QStringLiteral("silent");
    TUpdate::SetServerForTesting(server->HostAndPort());
    TUpdate::SetTimeoutForTesting(60000);
    server->onRequest = [&app] {
        std::printf("pending %d\n", TUpdate::PendingCount());
        std::fflush(stdout);
        app.quit();
    };
    TUpdate::Start();
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)
        return RunPendingCheckChild(argc, argv);
    QApplication app(argc, argv);
    TestUpdateCheck tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_update_check.moc"
