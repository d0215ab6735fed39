#include "SysError.h"

#include <cstring>
#include <libintl.h>

namespace {
// Whatever the locale's character set, the C library hands its messages over
// in UTF-8 from the start, which is what the program's texts read them as.
const bool kLibcInUtf8 = bind_textdomain_codeset("libc", "UTF-8") != nullptr;
}

QString SystemErrorText(int err)
{
    (void)kLibcInUtf8;
    char buffer[256];
    // GNU strerror_r: the result may point into buffer or to a static text.
    const char* text = strerror_r(err, buffer, sizeof buffer);
    return QString::fromUtf8(text ? text : "");
}
