// A coupon file of the earlier version of any bytes.

#include <cstring>

#include "FuzzSupport.h"
#include "OldKupon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TKupon k;
    std::memset(&k, 0, sizeof k);
    k.Kurs = Currency::FromInt(1).raw;
    ParseOldKupon(FuzzBytes(data, size), k);
    if (k.IloscMeczy > 12)
        __builtin_trap();   // never more matches than the record holds
    return 0;
}
