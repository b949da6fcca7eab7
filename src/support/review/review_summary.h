#pragma once

#include <QString>
#include <QStringView>

// The rating summary as the service sends it: the average, ";" and the count.
struct ReviewSummary {
    double average = 0;
    qint64 count = 0;
};

// The average is the decimal number at the start of the text before the
// first ";", the count the whole number at the start of the text after it
// (up to a second ";"); a text without a number reads as 0, a body without
// ";" has a count of 0.
ReviewSummary Review_ReadSummary(QStringView body);

// The decimal number at the start of text (optional sign, digits, an
// optional fraction after "."); 0 when text does not begin with one.
double Review_DecimalValue(QStringView text);

// The five stars of a score 1 to 5: that many black stars, white ones after.
QString Review_StarText(qint64 score);

// The stars an average earns: rounded half up to a whole score of 1 to 5.
QString Review_AverageStars(double average);

// What the rating labels show for a summary: "4.3 ★★★★☆" over "12 reviews";
// for a count of 0 five white stars over "No Reviews".
struct ReviewSummaryTexts {
    QString rating;
    QString count;
};
ReviewSummaryTexts Review_SummaryTexts(const ReviewSummary& summary);
