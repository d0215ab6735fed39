// Every byte of a bookmaker name survives a read and a write of
// "bukmacherzy.dat".

#include <gtest/gtest.h>

#include "BookmakerList.h"
#include "TestPrint.h"

namespace {

TEST(BukmacherzyBytes, EveryByteOfANameIsWrittenBackAsItWasRead)
{
    // One name per byte value, but the line ends and NUL, which end a name
    // or the whole text.
    QByteArray file;
    int names = 0;
    for (int b = 1; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        file += QByteArray("a") + static_cast<char>(b) + "b\r\n";
        ++names;
    }
    const QStringList read = ParseBukmacherzy(file);
    ASSERT_EQ(read.size(), names);
    EXPECT_EQ(BuildBukmacherzy(read), file);
    // The example that used to come back as "a?b".
    EXPECT_EQ(BuildBukmacherzy(ParseBukmacherzy("a\x81" "b\r\n")), QByteArray("a\x81" "b\r\n"));
    EXPECT_NE(ParseBukmacherzy("a\x81" "b").value(0), QStringLiteral("a?b"));
}

} // namespace
