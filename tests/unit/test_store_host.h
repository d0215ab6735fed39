#pragma once

// A stand-in for the main window in the store's tests: it records what the
// store asks of the window, and a QTemporaryDir is the program's folder.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "AppGlobals.h"
#include "DateTime.h"
#include "KuponManagerU.h"
#include "SafeFile.h"
#include "TestPrint.h"

#include "FileLimit.h"

struct FakeHost : IKuponHost
{
    TDateTime miesiacToLoad = 0;
    uint8_t typ = 0;
    int selected = -1;
    std::vector<QString> errors;
    std::vector<TDateTime> savedMiesiace;
    std::vector<int> refreshed;
    std::vector<TKupon> meczeShown;
    TStatsTexts last;
    int statsShown = 0;

    void LoadProfileSettings(TDateTime& miesiac) override { miesiac = miesiacToLoad; }
    void SaveProfileSettings(TDateTime miesiac) override { savedMiesiace.push_back(miesiac); }
    uint8_t TypPodatku() const override { return typ; }
    void ShowStats(const TStatsTexts& texts) override { last = texts; ++statsShown; }
    int SelectedKuponRow() const override { return selected; }
    void ShowMeczeRows(const TKupon& kupon) override { meczeShown.push_back(kupon); }
    void RefreshSelected(int row) override { refreshed.push_back(row); }
    void ReportError(const QString& text) override { errors.push_back(text); }
};

inline TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// A profile "Gracz" in a fresh temporary program folder, Polish settings, a
// fixed today and a statistics month that does not roll over.
class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        IgnoreFileSizeSignal();   // as the program's start-up does
        ASSERT_TRUE(dir.isValid());
        AppPath = dir.path() + "/";
        CurrentProfile = QStringLiteral("Gracz");
        ASSERT_TRUE(QDir().mkpath(ProfilePath()));
        SetTodayForTesting(QDate(2024, 3, 15));
        host.miesiacToLoad = Day(2024, 3, 1);
    }
    void TearDown() override { SetTodayForTesting(QDate()); }

    QByteArray ReadFile(const QString& name) const
    {
        QFile f(ProfilePath() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(ProfilePath() + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    bool Exists(const QString& name) const { return QFile::exists(ProfilePath() + name); }

    QTemporaryDir dir;
    FakeHost host;
};
