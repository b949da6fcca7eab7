#pragma once

#include "support/review/dlg_review.h"

#include "support/forms/support_form_fixture.h"

#include "common/dialog_layout.h"
#include "startup/resources/resource_accessors.h"

#include "framework/core/services.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

// Generous: a busy machine may be slow, and each wait ends on its event.
inline constexpr int kReviewWaitMs = 30000;

inline const QString kSummaryPath = QStringLiteral("/store/get_rating_and_review_data.php");
inline const QString kPostPath = QStringLiteral("/store/add_rating_and_review.php");

// The review form's tests' application and seams, and its form.
class ReviewFixture : public SupportFormSeams {
public:
    explicit ReviewFixture(int port) : SupportFormSeams(port) {}
    ~ReviewFixture()
    {
        for (Dlg_Review* form : Support_OpenWindows<Dlg_Review>()) {
            // A form still waiting for its summary drops it.
            form->GetRatingData()->Disconnect();
            form->Close();
        }
        tw::test::settle();
    }

    // The form as the prompt gets it, shown.
    Dlg_Review& open()
    {
        Dlg_Review& form = Dlg_Review_Instance();
        form.Show();
        return form;
    }
};

// Which of the three star pictures a canvas shows: "on", "blue" or "off",
// the one its grab differs least from; "?" when none is drawn whole.
inline QString Review_StarShown(QWidget& canvas)
{
    const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QList<QPair<QString, tw::Ref<tw::Picture>>> pictures{
        {QStringLiteral("on"), Icon_Star_Rating_on()},
        {QStringLiteral("blue"), Icon_Star_Rating_blue()},
        {QStringLiteral("off"), Icon_Star_Rating_off()}};
    QString best = QStringLiteral("?");
    qint64 bestDifference = -1;
    for (const auto& [name, picture] : pictures) {
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(QPoint(0, 0), shown.size()), picture->Best(1.0));
        }
        qint64 difference = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) +
                              qAbs(qAlpha(a) - qAlpha(b));
            }
        }
        if (bestDifference < 0 || difference < bestDifference) {
            bestDifference = difference;
            best = name;
        }
    }
    // Each pixel within a little of the picture: drawn whole and stretched as it is.
    return bestDifference <= qint64(shown.width()) * shown.height() * 8 ? best : QStringLiteral("?");
}

// The five stars as shown, star 1 first.
inline QStringList Review_StarsShown(Dlg_Review& form)
{
    return {Review_StarShown(*form.CV_Star_1()), Review_StarShown(*form.CV_Star_2()),
            Review_StarShown(*form.CV_Star_3()), Review_StarShown(*form.CV_Star_4()),
            Review_StarShown(*form.CV_Star_5())};
}

// A palette in which the system's own fields would be dark.
inline QPalette Review_DarkPalette()
{
    QPalette p(QColor(0x3C, 0x3C, 0x3C), QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::PlaceholderText, QColor(0xEE, 0xEE, 0xEE, 0x80));
    return p;
}
