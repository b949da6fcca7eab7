#pragma once

#include <QString>
#include <QStringView>

// A number written by a mask, as the status texts and the information
// windows show sizes and counters. In the whole-number part of the mask '#'
// is a digit shown when the number has it and '0' a digit always shown (with
// leading zeros up to the leftmost '0'); a ',' there groups the digits by
// three. After a '.', each '#' or '0' is one decimal. The number is rounded
// half away from zero to the mask's decimals; a whole part without digits
// shows "0", and digits beyond the mask's positions are all shown.
// "###,###": 1234567 gives "1,234,567"; "###,###.0": 1.25 gives "1.3";
// "0#": 5 gives "05".
QString Number_Format(double value, QStringView mask);
