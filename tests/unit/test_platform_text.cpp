#include <gtest/gtest.h>

#include <cstring>

#include "SafeFile.h"
#include "TestPrint.h"
#include "Win1250.h"

namespace {

QByteArray Bytes(std::initializer_list<unsigned char> b)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), static_cast<int>(b.size()));
}

TEST(Win1250, PolishLettersRoundTripAsTheirCodePageBytes)
{
    const QString polish = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
    const QByteArray expected = Bytes({0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, ' ',
                                       0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF});
    EXPECT_EQ(ToCp1250(polish), expected);
    EXPECT_EQ(FromCp1250(expected), polish);
    EXPECT_EQ(ToCp1250(QStringLiteral("Kurs 1,50 €")), QByteArray("Kurs 1,50 \x80"));
}

TEST(Win1250, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(ToCp1250(QStringLiteral("Жñ中")), QByteArray("???"));
    // A character outside the basic plane is one '?', not two.
    EXPECT_EQ(ToCp1250(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(ToCp1250(QStringLiteral("a?b")), QByteArray("a?b"));
    // A byte the code page leaves undefined reads as '?'.
    EXPECT_EQ(FromCp1250(Bytes({'a', 0x81, 'b'})), QStringLiteral("a?b"));
    EXPECT_EQ(FromCp1250(QByteArray()), QString());
}

TEST(Win1250, ShortStringCutsToCapacityAndZeroesTheTail)
{
    uint8_t field[11];
    std::memset(field, 0xFF, sizeof(field));
    SetShortString(field, 10, QStringLiteral("żółć"));
    const uint8_t polish[11] = {4, 0xBF, 0xF3, 0xB3, 0xE6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(field, polish, sizeof(field)), 0);
    EXPECT_EQ(GetShortString(field, 10), QStringLiteral("żółć"));

    uint8_t guard[13];
    std::memset(guard, 0xEE, sizeof(guard));
    SetShortString(guard + 1, 10, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(guard[1], 10);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(guard + 2), 10), QByteArray("abcdefghij"));
    EXPECT_EQ(guard[0], 0xEE);   // nothing written outside the field
    EXPECT_EQ(guard[12], 0xEE);

    SetShortString(field, 10, QString());
    for (uint8_t b : field)
        EXPECT_EQ(b, 0);
}

TEST(Win1250, ShortStringReadsAtMostTheCapacity)
{
    uint8_t field[6] = {200, 'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(GetShortString(field, 5), QStringLiteral("abcde"));
    field[0] = 2;
    EXPECT_EQ(GetShortString(field, 5), QStringLiteral("ab"));
}

TEST(TextLines, SplitsLikeReadlnAndJoinsWithCrLf)
{
    const struct { QByteArray bytes; QStringList lines; } cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"one", {"one"}},
        {Bytes({0xB3, 'a', '\r', '\n'}), {QStringLiteral("ła")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes.toStdString();

    EXPECT_EQ(JoinTextLines({QStringLiteral("a"), QStringLiteral("ł"), QString()}),
              Bytes({'a', '\r', '\n', 0xB3, '\r', '\n', '\r', '\n'}));
    EXPECT_EQ(JoinTextLines({}), QByteArray());
    const QStringList lines = {QStringLiteral("Bet365"), QStringLiteral("Fortuna"), QStringLiteral("Żółw")};
    EXPECT_EQ(SplitTextLines(JoinTextLines(lines)), lines);
}

} // namespace
