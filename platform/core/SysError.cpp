#include "SysError.h"

#include <cstring>
#include <libintl.h>

QString SystemErrorText(int err)
{
    // Whatever the locale's character set, the C library hands its messages
    // over in UTF-8, which is what QString reads below.
    static const bool utf8 = bind_textdomain_codeset("libc", "UTF-8") != nullptr;
    (void)utf8;
    char buffer[256];
    // GNU strerror_r: the result may point into buffer or to a static text.
    const char* text = strerror_r(err, buffer, sizeof buffer);
    return QString::fromUtf8(text ? text : "");
}
