// Reading one coupon file of the earlier version, with its own report.

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstring>

#include "Dialogs.h"
#include "Import.h"
#include "OldKuponLines.h"
#include "TestPrint.h"

namespace {

TEST(ReadOldKupon, ReportsItsOwnFailure)
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    std::vector<Dlg::Call> calls;
    Dlg::SetResponder([&](const Dlg::Call& c) -> QVariant { calls.push_back(c); return Dlg::IDOK; });
    QTemporaryDir dir;
    TKupon r;
    std::memset(&r, 0x55, sizeof r);
    ReadOldKupon(dir.path() + "/Kupon_1.dat", r);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].text.startsWith(QStringLiteral("Błąd podczas odczytywania kuponu: ")));
    EXPECT_EQ(calls[0].caption, QStringLiteral("Błąd"));
    EXPECT_EQ(calls[0].flags, Dlg::MB_ICONINFORMATION);
    EXPECT_EQ(r.Kurs, 10000);
    EXPECT_EQ(r.IloscMeczy, 0);

    calls.clear();
    QFile f(dir.path() + "/Kupon_2.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArrayList lines = Head();
    lines += Match("A - B", "Zaliczony", "2");
    lines += "Zaliczony";
    f.write(Join(lines));
    f.close();
    ReadOldKupon(f.fileName(), r);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(r.IloscMeczy, 1);
    Dlg::ClearResponder();
}

} // namespace
