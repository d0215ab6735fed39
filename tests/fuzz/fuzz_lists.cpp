// "profile.dat" and "bukmacherzy.dat" of any bytes: parse, make safe, write back.

#include "BookmakerList.h"
#include "FuzzSupport.h"
#include "ProfileList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    int selected = -1;
    const TProfileList safe = MakeProfileListSafe(ParseProfileDat(bytes), selected);
    for (const QString& name : safe.entries) {
        if (!IsSafeProfileName(name))
            __builtin_trap();   // an unsafe name must never reach a folder path
    }
    if (selected >= safe.entries.size())
        __builtin_trap();
    BuildProfileDat(safe.current, safe.entries);
    FindProfileIgnoringCase(safe.entries, safe.current);
    BuildBukmacherzy(ParseBukmacherzy(bytes));
    return 0;
}
