#pragma once

#include <QString>

// The system's own text for an errno value, in the user's language (the C
// library's messages under the process locale), not Qt's English wording.
QString SystemErrorText(int err);
