#pragma once

#include <QByteArray>
#include <QString>

#include "KuponManagerU.h"

// The coupons of the earlier version 2.8: one text file per coupon,
// "Kupony/Kupon_<n>.dat", Windows-1250, one value per line.

// Fills k from the bytes of one such file. k starts cleared with odds 1.0000;
// reading stops at the first line that does not convert, keeping what was read
// before. Matches after the twelfth are read past but not kept. Returns what
// went wrong, empty when nothing did.
QString ParseOldKupon(const QByteArray& bytes, TKupon& k);
