#pragma once

// The real main window over a data folder in a temporary folder.
#include <QByteArray>
#include <QComboBox>
#include <QStringList>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppFolder.h"
#include "DateTime.h"
#include "DodajKupon.h"
#include "EditorHost.h"
#include "Main.h"
#include "SafeFile.h"

// Creates the main window (with the coupon editor if asked), shows it and
// waits until it is on screen; false if it never got there. A window still
// open is closed first: two would be two copies of the program on one data
// folder, and the second would not start.
inline bool OpenMain(std::unique_ptr<TfrmMain>& main, bool withEditor = false)
{
    main.reset();
    main = std::make_unique<TfrmMain>();
    if (!main->Started())
        return false;
    if (withEditor)
        CreateDodajKupon();
    main->show();
    return QTest::qWaitForWindowExposed(main.get());
}

// A profile's "ustawienia.ini" without update checks, the statistics on
// today's month.
inline QByteArray QuietSettings(int typPodatku)
{
    return QStringLiteral("[Ustawienia]\r\nAutoUpdate=0\r\nTypPodatku=%1\r\n[Statystyki]\r\nMiesiacStatystyk=%2\r\n")
        .arg(typPodatku)
        .arg(Today().toString("yyyy-MM-01"))
        .toLatin1();
}

// The texts of a combo box's entries, in order.
inline QStringList ComboItems(const QComboBox* cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}
