// The main window starts an update check at every load of the profile's
// settings when "AutoUpdate" is on, and none when it is off.

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "AppGlobals.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "Main.h"
#include "ProfileList.h"
#include "SafeFile.h"
#include "Update.h"
#include "UstawieniaPage.h"

#include "AppFolder.h"

namespace {

// Answers every request with the program's own version, so no page opens, and
// counts the requests.
class TVersionServer : public QObject
{
public:
    TVersionServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->peek(4096).contains("\r\n\r\n"))
                        return;
                    s->readAll();
                    ++requests;
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\n3.5");
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    int requests = 0;
};

void WriteAutoUpdate(const QString& profile, bool on)
{
    QDir().mkpath(DataPath() + profile);
    TIniFile ini(DataPath() + profile + QStringLiteral("/ustawienia.ini"));
    ini.WriteBool(QStringLiteral("Ustawienia"), QStringLiteral("AutoUpdate"), on);
}

} // namespace

class MainUpdateTest : public QObject
{
    Q_OBJECT

    TVersionServer server;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmMain> window;
    QMutex mutex;
    QList<Dlg::Call> calls;
    QVariantList answers;   // scripted answers, then No to everything

    QList<Dlg::Call> Calls()
    {
        QMutexLocker lock(&mutex);
        return calls;
    }

    void Open()
    {
        window = std::make_unique<TfrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Waits until every check started so far has ended.
    void WaitForChecks()
    {
        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::PendingCount(), 0, 10000);
    }

    void Switch(Qt::Key key)
    {
        window->cbProfil->setFocus();
        QTest::keyClick(window->cbProfil, key);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        TUpdate::SetServerForTesting(server.HostAndPort());
        Dlg::SetResponder([this](const Dlg::Call& c) {
            QMutexLocker lock(&mutex);
            calls << c;
            return answers.isEmpty() ? QVariant(int(Dlg::IDNO)) : answers.takeFirst();
        });
    }

    void init()
    {
        WaitForChecks();
        UseTempAppPath(dir);
        QDir().mkpath(DataPath());
        server.requests = 0;
        QMutexLocker lock(&mutex);
        calls.clear();
        answers.clear();
    }

    void cleanup()
    {
        window.reset();
        WaitForChecks();
    }

    void everyProfileSwitchChecks()
    {
        WriteFileAtomic(DataPath() + QStringLiteral("profile.dat"),
                        BuildProfileDat(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("B"),
                                                              QStringLiteral("C")}));
        for (const char* name : {"A", "B", "C"})
            QVERIFY(QDir().mkpath(DataPath() + QLatin1String(name)));
        const int before = TUpdate::FinishedCount();
        Open();
        QTRY_COMPARE(server.requests, 1);   // start-up

        Switch(Qt::Key_Down);
        QCOMPARE(window->cbProfil->currentText(), QStringLiteral("B"));
        Switch(Qt::Key_Down);
        QCOMPARE(window->cbProfil->currentText(), QStringLiteral("C"));
        Switch(Qt::Key_Up);
        QCOMPARE(window->cbProfil->currentText(), QStringLiteral("B"));

        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::FinishedCount(), before + 4, 10000);
        QCOMPARE(server.requests, 4);
        // The own version opens nothing and no check shows anything.
        QVERIFY(Calls().isEmpty());
    }

    void settingOffStartsNoCheck()
    {
        WriteFileAtomic(DataPath() + QStringLiteral("profile.dat"),
                        BuildProfileDat(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("B")}));
        WriteAutoUpdate(QStringLiteral("A"), false);
        WriteAutoUpdate(QStringLiteral("B"), false);
        const int before = TUpdate::FinishedCount();

        Open();
        // A check is counted as pending from the moment it is started.
        QCOMPARE(TUpdate::PendingCount(), 0);
        Switch(Qt::Key_Down);
        QCOMPARE(window->cbProfil->currentText(), QStringLiteral("B"));
        QCOMPARE(TUpdate::PendingCount(), 0);
        QCOMPARE(TUpdate::FinishedCount(), before);
        QCOMPARE(server.requests, 0);
    }

    void settingIsPerProfile()
    {
        WriteFileAtomic(DataPath() + QStringLiteral("profile.dat"),
                        BuildProfileDat(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("B")}));
        WriteAutoUpdate(QStringLiteral("A"), false);
        WriteAutoUpdate(QStringLiteral("B"), true);
        const int before = TUpdate::FinishedCount();

        Open();
        QCOMPARE(TUpdate::PendingCount(), 0);
        Switch(Qt::Key_Down);   // to B: on
        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::FinishedCount(), before + 1, 10000);
        Switch(Qt::Key_Up);     // back to A: off
        QCOMPARE(TUpdate::PendingCount(), 0);
        QCOMPARE(TUpdate::FinishedCount(), before + 1);
        QCOMPARE(server.requests, 1);
    }

    void restoreStartsACheck()
    {
        WriteFileAtomic(DataPath() + QStringLiteral("profile.dat"),
                        BuildProfileDat(QStringLiteral("A"), {QStringLiteral("A")}));
        WriteAutoUpdate(QStringLiteral("A"), false);
        const QString backup = dir->path() + QStringLiteral("/kopia/");
        QDir().mkpath(backup + QStringLiteral("B"));
        WriteFileAtomic(backup + QStringLiteral("profile.dat"),
                        BuildProfileDat(QStringLiteral("B"), {QStringLiteral("B")}));
        {
            TIniFile ini(backup + QStringLiteral("B/ustawienia.ini"));
            ini.WriteBool(QStringLiteral("Ustawienia"), QStringLiteral("AutoUpdate"), true);
        }
        const int before = TUpdate::FinishedCount();
        Open();
        window->btnUstawieniaClick();
        QCOMPARE(TUpdate::PendingCount(), 0);
        {
            QMutexLocker lock(&mutex);
            answers = {backup, int(Dlg::IDYES), int(Dlg::IDYES)};
        }
        QTest::mouseClick(window->pUstawienia->btnPrzywroc, Qt::LeftButton);
        QCOMPARE(CurrentProfile, QStringLiteral("B"));
        QCOMPARE(Calls().last().text, QStringLiteral("Kopia bazy danych przywrócona pomyślnie!"));
        QTRY_COMPARE_WITH_TIMEOUT(TUpdate::FinishedCount(), before + 1, 10000);
        QCOMPARE(server.requests, 1);
    }
};

QTEST_MAIN(MainUpdateTest)
#include "test_main_update.moc"
