#pragma once

// What the fuzz targets share: a program folder of their own, made once per
// process, and a store host that swallows everything the store shows.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "AppGlobals.h"
#include "KuponManagerU.h"

struct QuietHost : IKuponHost
{
    void LoadProfileSettings(TDateTime& miesiac) override { miesiac = 0; }
    void SaveProfileSettings(TDateTime) override {}
    uint8_t TypPodatku() const override { return typ; }
    void ShowStats(const TStatsTexts&) override {}
    int SelectedKuponRow() const override { return selected; }
    void ShowMeczeRows(const TKupon&) override {}
    void RefreshSelected(int) override {}
    void ReportError(const QString&) override {}

    uint8_t typ = 0;
    int selected = -1;
};

// The profile folder every target works in; "Gracz" in a temporary program folder.
inline const QString& FuzzProfile()
{
    static QTemporaryDir dir;
    static const QString profile = [] {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        AppPath = dir.path() + QStringLiteral("/");
        CurrentProfile = QStringLiteral("Gracz");
        QDir().mkpath(ProfilePath());
        return ProfilePath();
    }();
    return profile;
}

inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void PutFile(const QString& name, const QByteArray& bytes)
{
    QFile f(FuzzProfile() + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
