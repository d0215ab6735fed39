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
    // The C1 controls that stand for the code page's undefined bytes are
    // the only ones it holds.
    EXPECT_EQ(ToCp1250(QString(QChar(0x80)) + QChar(0x82) + QChar(0x9F)), QByteArray("???"));
    EXPECT_EQ(FromCp1250(QByteArray()), QString());
}

// Every byte value once, in order.
QByteArray AllBytes()
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    return all;
}

TEST(Win1250, EveryByteSurvivesAReadAndAWrite)
{
    const QByteArray all = AllBytes();
    const QString text = FromCp1250(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1250(text), all);
    // The bytes the code page leaves undefined read as the C1 controls of
    // their own number, as the system's conversion gives them.
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(text.at(b).unicode(), b) << b;
        EXPECT_EQ(ToCp1250(QString(QChar(b))), QByteArray(1, static_cast<char>(b))) << b;
    }
    EXPECT_EQ(FromCp1250(Bytes({'a', 0x81, 'b'})), QStringLiteral("a\u0081b"));
    // None of them becomes a '?', and no two bytes read as one character.
    EXPECT_EQ(text.count(QLatin1Char('?')), 1);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text.indexOf(text.at(b)), b) << b;
}

TEST(Win1250, EveryByteSurvivesARecordFieldAndATextFile)
{
    const QByteArray all = AllBytes();
    // A record field: capacity 80, so four fields carry the 256 bytes.
    for (int start = 0; start < 256; start += 64) {
        uint8_t field[81] = {};
        field[0] = 64;
        std::memcpy(field + 1, all.constData() + start, 64);
        uint8_t again[81];
        std::memset(again, 0xEE, sizeof again);
        SetShortString(again, 80, GetShortString(field, 80));
        EXPECT_EQ(std::memcmp(field, again, sizeof field), 0) << start;
    }
    // A text file (the bookmaker list, the profile list): one line per byte
    // but the two line ends.
    QStringList lines;
    QByteArray expected;
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        const QByteArray line = QByteArray("a") + static_cast<char>(b) + "b";
        lines << FromCp1250(line);
        expected += line + "\r\n";
    }
    const QByteArray written = JoinTextLines(lines);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(JoinTextLines(SplitTextLines(written)), expected);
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
