#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "app/main.h"
#include "support/fake_secret_store.h"
#include "support/test_clock.h"

#include <QFile>
#include <QRegularExpression>

// A main window over a settings folder of its own, with the secret store in
// memory and the clock fixed at 2026-12-16 12:00:00 unless a test moves it.
class ServersFixture : public MainWindowFixture {
public:
    static QString accountsPath() { return App().Folder_Prefs.NativePath() + QStringLiteral("/Accounts.ini"); }
    static QByteArray accountsBytes()
    {
        QFile f(accountsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAccounts(const QByteArray& bytes)
    {
        QFile f(accountsPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the accounts file");
    }
    static QStringList accountsLines()
    {
        return QString::fromUtf8(accountsBytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    FTP_ServerPtr record(int row) const { return w().LB_Servers()->RowTagAs<FTP_ServerPtr>(row); }
    int rowNamed(const QString& name) const
    {
        for (int r = 0; r < w().LB_Servers()->RowCount(); ++r) {
            if (w().LB_Servers()->Cell(r, 0) == name)
                return r;
        }
        return -1;
    }

    // Fourteen digits of the date and time, ten capitals or digits.
    static bool isUniqueID(const QString& id)
    {
        static const QRegularExpression form(QStringLiteral("^[0-9]{14}[A-Z0-9]{10}$"));
        return form.match(id).hasMatch();
    }

    QDateTime now{QDate(2026, 12, 16), QTime(12, 0)};
    twtest::TestClock clock{[this] { return now; }};
    twtest::FakeSecretStore secrets;
};
