#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "app/main.h"
#include "dialogs/dlg_new_server.h"
#include "mainwindow/servers/accounts_fields.h"
#include "support/fake_secret_store.h"
#include "support/test_clock.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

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
    // The file's line of the server with that identifier, or nothing.
    static QString accountsLineOf(const QString& id)
    {
        for (const QString& line : accountsLines()) {
            if (Accounts_LineID(line) == id)
                return line;
        }
        return {};
    }
    // Replaces a field's text as the user does: all of it selected, then typed.
    static void retype(QLineEdit& field, const QString& text)
    {
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // The settings of a new server opened as the user opens them: the path
    // bar's heading button, then the name typed into the prompt.
    bool openNewServer(tw::test::ScriptedModal& modal, const QString& name) const
    {
        modal.OnDialog<Dlg_NewServer>([name](Dlg_NewServer& d) {
            QTest::keyClicks(d.AnswerField().get(), name);
            d.PB_Ok()->Push();
        });
        w().NavBar_Servers_HeadingButton(&*w().NavBar_Servers());
        return show(); // the prompt took the activation with it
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
