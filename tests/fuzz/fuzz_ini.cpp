// An ini file of any bytes: read the program's keys, write one back, read again.

#include "FuzzSupport.h"
#include "IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PutFile(QStringLiteral("ustawienia.ini"), FuzzBytes(data, size));
    TIniFile ini(FuzzProfile() + QStringLiteral("ustawienia.ini"));
    const QString sections[] = {QStringLiteral("Ustawienia"), QStringLiteral("Backup"), QString()};
    const QString keys[] = {QStringLiteral("Miesiac"), QStringLiteral("TypPodatku"), QStringLiteral("Data"),
                            QStringLiteral("Folder"), QString()};
    for (const QString& s : sections) {
        for (const QString& k : keys) {
            ini.ReadString(s, k, QStringLiteral("-"));
            ini.ReadInteger(s, k, -1);
            ini.ReadBool(s, k, false);
            ini.ReadDate(s, k, 0);
        }
    }
    try {
        ini.WriteString(QStringLiteral("Ustawienia"), QStringLiteral("Podatek"), QStringLiteral("19,00"));
        ini.WriteDate(QStringLiteral("Backup"), QStringLiteral("Data"), 40000);
    } catch (const std::exception&) {
    }
    ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Podatek"), QString());
    return 0;
}
