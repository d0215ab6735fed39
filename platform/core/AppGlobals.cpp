#include "AppGlobals.h"

QString AppPath;
QString CurrentProfile;
