#pragma once

#include <QColor>
#include <QString>

// The information window's fixed design values: the same colours under a
// light and a dark appearance, and its two interface fonts.
inline const QColor kInfoTextBlack(0x00, 0x00, 0x00);
inline const QColor kInfoFieldWhite(0xFF, 0xFF, 0xFF);
inline const QColor kInfoDateGrey(0x40, 0x40, 0x40);
inline const QColor kInfoLinkColor(0x39, 0x6D, 0x84);
inline const QColor kInfoFailureColor(0xFF, 0x00, 0x00);

inline const QString kInfoSystemFont = QStringLiteral("System");
inline const QString kInfoSmallFont = QStringLiteral("SmallSystem");

// The content's fixed width.
inline constexpr int kInfoWindowWidth = 270;
