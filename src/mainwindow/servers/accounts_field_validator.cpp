/*
 * Cleans the text in place and accepts it instead of refusing it. Each break removed before the
 * cursor moves the cursor back by one, so it keeps its place.
 */
#include "mainwindow/servers/accounts_field_validator.h"

QValidator::State AccountsFieldValidator::validate(QString& input, int& position) const
{
    QString kept;
    kept.reserve(input.size());
    int keptPosition = position;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool dropped = c == QChar(13) || c == QChar(10);
        if (!dropped)
            kept.append(c);
        else if (i < position)
            --keptPosition;
    }
    input = kept;
    position = keptPosition;
    return Acceptable;
}
