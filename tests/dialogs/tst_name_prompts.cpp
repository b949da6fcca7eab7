/*
 * Puts the five name prompts through the same checks, with one table row or more per kind. A test
 * hands answerOf a script, which ScriptedModal runs against the prompt while it waits modally; the
 * script types, checks and ends the prompt, and the answer is then read from
 * App().Transfer_Str_Data. Opening blocks until the prompt ends, so a script has to close, hide or
 * answer it. Further tests cover what single prompts do: Save As taking its input, the raw
 * command's label width, and nested or orphaned New File prompts.
 */
#include "dialogs/dialog_fixture.h"

#include "common/texts/localized_texts.h"
#include "dialogs/dlg_ftp_command.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "dialogs/dlg_new_server.h"
#include "dialogs/dlg_save_as.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/shortcut_router.h"

#include <QWindow>
#include <QtTest>

#include <functional>

#include "support/test_main.h"

namespace {

// Tables carry this key instead of a window, because a prompt opens as soon as it is built and so
// must be built inside the test.
enum class Prompt { NewFile, NewDirectory, NewServer, FTPCommand, SaveAs };

// How each prompt's caller opens it: through ShowDialog over the main window,
// or modally by itself (the server-name prompt and the editor's Save As).
void openPrompt(Prompt kind, MainWindowApi* parent)
{
    switch (kind) {
    case Prompt::NewFile: {
        Dlg_NewFile& d = Dlg_NewFile_Instance();
        App().ShowDialog(d, parent, true);
        return;
    }
    case Prompt::NewDirectory: {
        Dlg_NewDirectory& d = Dlg_NewDirectory_Instance();
        App().ShowDialog(d, parent, true);
        return;
    }
    // The parent argument is not used for this kind nor for Save As, so a test of those may pass
    // nullptr.
    case Prompt::NewServer: {
        Dlg_NewServer& d = Dlg_NewServer_Instance();
        d.ShowModal();
        return;
    }
    case Prompt::FTPCommand: {
        Dlg_FTPCommand& d = Dlg_FTPCommand_Instance();
        App().ShowDialog(d, parent, true);
        return;
    }
    case Prompt::SaveAs: {
        Dlg_SaveAs& d = Dlg_SaveAs_Instance();
        d.ShowModal();
        return;
    }
    }
    // Reached only with a value outside the enum, since each case returns.
    qFatal("unknown prompt");
}

// The callback lets each table decide what a kind becomes: one row, several rows, or none.
void addPromptRows(const std::function<void(const char*, Prompt)>& add)
{
    add("New File", Prompt::NewFile);
    add("New Folder", Prompt::NewDirectory);
    add("server name", Prompt::NewServer);
    add("raw command", Prompt::FTPCommand);
    add("Save As", Prompt::SaveAs);
}

// Runs the script against the prompt opened as its caller opens it, and
// answers what the caller then reads.
QString answerOf(Prompt kind, MainWindowApi* parent, std::function<void(NamePrompt&)> script)
{
    // The script must be in place before the prompt opens, because openPrompt does not return
    // until the prompt has ended.
    tw::test::ScriptedModal modal;
    modal.OnDialog<NamePrompt>(std::move(script));
    openPrompt(kind, parent);
    return App().Transfer_Str_Data;
}

} // namespace

// Lets a table column and QFETCH carry a Prompt. It stands outside the unnamed namespace because
// it specializes a Qt template.
Q_DECLARE_METATYPE(Prompt)

class TestNamePrompts : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { fixture.reset(); }

    void designAfterOpening_data()
    {
        QTest::addColumn<Prompt>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("accept");
        // False only for the server name. Save As copies the parent too, although it is opened
        // with ShowModal and not ShowDialog.
        QTest::addColumn<bool>("copiesParent");
        QTest::newRow("New File") << Prompt::NewFile << u"New File"_qs << u"Name:"_qs << u"Create"_qs << true;
        QTest::newRow("New Folder") << Prompt::NewDirectory << u"New Folder"_qs << u"Name:"_qs << u"Create"_qs << true;
        QTest::newRow("server name") << Prompt::NewServer << u"New Server"_qs << u"Name:"_qs << u"Create"_qs << false;
        QTest::newRow("raw command") << Prompt::FTPCommand << u"Send a FTP Command..."_qs << u"Command:"_qs << u"Send"_qs << true;
        QTest::newRow("Save As") << Prompt::SaveAs << u"Save As..."_qs << u"Name:"_qs << u"Save"_qs << true;
    }
    void designAfterOpening()
    {
        QFETCH(Prompt, kind);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, accept);
        QFETCH(bool, copiesParent);
        // A prompt opens as it is built, before ShowDialog records the parent:
        // it copies what the last ShowDialog left (the server-name prompt copies nothing).
        App().ParentWindow = fixture->main.data();
        // The returned answer is ignored here; all checks run inside the script, while the prompt
        // is open.
        answerOf(kind, fixture->main, [&](NamePrompt& d) {
            QCOMPARE(d.Title(), title);
            QCOMPARE(d.Width(), 486);
            QCOMPARE(d.Height(), 114);
            QVERIFY(!d.Resizable());
            // Equal limits are what keeps the user from resizing the window.
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QVERIFY(d.HasCloseBox() && d.HasMinimizeBox() && !d.HasMaximizeBox());
            QVERIFY(d.windowFlags() & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(d.PB_Ok()->Caption(), accept);
            QCOMPARE(d.PB_Cancel()->Caption(), u"Cancel"_qs);
            // The buttons are 12 px apart (270 + 92 = 362, then 374), and Cancel ends at 466, 20
            // px from the right edge.
            QCOMPARE(d.PB_Ok()->geometry(), QRect(270, 74, 92, 20));
            QCOMPARE(d.PB_Cancel()->geometry(), QRect(374, 74, 92, 20));
            QVERIFY(d.PB_Ok()->Default && !d.PB_Ok()->Cancel);
            // Cancel does not have the Cancel property, so Escape does not press it;
            // escapePressesNothing checks the effect.
            QVERIFY(!d.PB_Cancel()->Default && !d.PB_Cancel()->Cancel);
            const auto* labelControl = d.findChild<tw::Label*>();
            QVERIFY(labelControl);
            QCOMPARE(labelControl->Text(), label);
            QCOMPARE(d.AnswerField()->y(), 29);
            QCOMPARE(d.AnswerField()->height(), 22);
            // The field's right edge lines up with that of Cancel. Its left edge is not compared,
            // since it can depend on the label's width.
            QCOMPARE(d.AnswerField()->x() + d.AnswerField()->width(), 466);
            QCOMPARE(d.focusWidget(), d.AnswerField().get());
            QCOMPARE(d.ParentWindow.get(), copiesParent ? fixture->main.data() : nullptr);
            // With no Qt parent, the prompt is not destroyed together with the main window.
            QVERIFY(d.parent() == nullptr);
            QVERIFY(d.IsEventImplemented(u"Opening"_qs));
            QVERIFY(!d.IsEventImplemented(u"Paint"_qs));
            d.PB_Cancel()->Push();
        });
    }

    void answers_data()
    {
        QTest::addColumn<Prompt>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("answer");
        // Five kinds times eight endings give 40 rows, named like "New File: close box".
        addPromptRows([](const char* name, Prompt kind) {
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", name, what) << kind; };
            row("blanks around, clicked") << u"  abc  "_qs << u"accept"_qs << u"abc"_qs;
            row("blanks around, Return") << u"  abc  "_qs << u"Return"_qs << u"abc"_qs;
            // Trimming leaves nothing, so accepting blanks reads the same as cancelling. QString
            // compares null and empty as equal, so the rows do not tell those two apart.
            row("blank only") << u"   "_qs << u"accept"_qs << QString();
            row("Cancel after typing") << u"abc"_qs << u"Cancel"_qs << QString();
            row("close box") << u"abc"_qs << u"close box"_qs << QString();
            // This ending matches none of the named branches in the test and falls through to
            // Hide, which must end the modal wait with an empty answer.
            row("hidden by the program") << u"abc"_qs << u"hidden"_qs << QString();
            row("separator kept") << u"a/b"_qs << u"accept"_qs << u"a/b"_qs;
            // Only the outer blanks go: the two blanks inside and the capital L stay.
            row("inner blanks and case kept") << u" List  -aL "_qs << u"Return"_qs << u"List  -aL"_qs;
        });
    }
    void answers()
    {
        QFETCH(Prompt, kind);
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QString, answer);
        // A stale answer of an earlier dialog never comes back.
        App().Transfer_Str_Data = u"old"_qs;
        const QString got = answerOf(kind, fixture->main, [&](NamePrompt& d) {
            // Save As starts with the stale "old" as its field's text, but wholly selected, so the
            // first typed character replaces it and the same rows fit all kinds.
            QTest::keyClicks(d.AnswerField().get(), typed);
            if (ending == u"accept")
                QTest::mouseClick(d.PB_Ok().get(), Qt::LeftButton);
            else if (ending == u"Return")
                QTest::keyClick(d.AnswerField().get(), Qt::Key_Return);
            else if (ending == u"Cancel")
                QTest::mouseClick(d.PB_Cancel().get(), Qt::LeftButton);
            else if (ending == u"close box")
                d.close();
            else
                d.Hide();
        });
        QCOMPARE(got, answer);
    }

    void escapePressesNothing_data()
    {
        QTest::addColumn<Prompt>("kind");
        addPromptRows([](const char* name, Prompt kind) { QTest::newRow(name) << kind; });
    }
    void escapePressesNothing()
    {
        QFETCH(Prompt, kind);
        answerOf(kind, fixture->main, [](NamePrompt& d) {
            QTest::keyClicks(d.AnswerField().get(), u"abc"_qs);
            // A marker: if Escape accepted or cancelled the prompt, an answer would be written
            // over it.
            App().Transfer_Str_Data = u"untouched"_qs;
            QTest::keyClick(d.AnswerField().get(), Qt::Key_Escape);
            QVERIFY(d.isVisible() && !d.IsClosed());
            QCOMPARE(App().Transfer_Str_Data, u"untouched"_qs);
            d.PB_Cancel()->Push();
        });
        // Pushing Cancel does write the answer, so the marker is gone and an empty string stands
        // in its place.
        QCOMPARE(App().Transfer_Str_Data, QString());
    }

    void secondUseShowsAnEmptyField_data()
    {
        QTest::addColumn<Prompt>("kind");
        addPromptRows([](const char* name, Prompt kind) {
            // Save As is left out because its field starts from Transfer_Str_Data; it has a test
            // of its own.
            if (kind != Prompt::SaveAs)
                QTest::newRow(name) << kind;
        });
    }
    void secondUseShowsAnEmptyField()
    {
        QFETCH(Prompt, kind);
        QPointer<NamePrompt> first;
        QCOMPARE(answerOf(kind, fixture->main,
                          [&](NamePrompt& d) {
                              // Tracks the window past its closing, to prove below that the second
                              // opening builds a new one and does not reuse this one.
                              first = &d;
                              QTest::keyClicks(d.AnswerField().get(), u"typed"_qs);
                              d.PB_Cancel()->Push();
                          }),
                 QString());
        // The closed prompt is deleted only when events run, so the pointer would not yet read
        // null without this.
        tw::test::settle();
        QVERIFY(first.isNull());
        answerOf(kind, fixture->main, [](NamePrompt& d) {
            QCOMPARE(d.AnswerField()->Text(), QString());
            QCOMPARE(d.PB_Ok()->x(), 270);
            d.PB_Ok()->Push();
        });
    }

    void saveAsStartsFromItsInput_whollySelected_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        // The whole name is selected, so typing x leaves just "x" and not "notes.txtx".
        QTest::newRow("one letter replaces the name") << u"notes.txt"_qs << u"x"_qs << u"x"_qs;
        QTest::newRow("unchanged answers the name") << u"notes.txt"_qs << QString() << u"notes.txt"_qs;
        QTest::newRow("blanks kept in the field, trimmed in the answer")
            << u" draft .md "_qs << QString() << u"draft .md"_qs;
        QTest::newRow("no input, empty field") << QString() << QString() << QString();
    }
    void saveAsStartsFromItsInput_whollySelected()
    {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        // Opens Save As twice. The first pass, with "first.txt", is there so that the second can
        // show that nothing of the earlier input remains, even when its own input is empty.
        for (const QString& first : {u"first.txt"_qs, input}) {
            App().Transfer_Str_Data = first;
            const QString got = answerOf(Prompt::SaveAs, nullptr, [&](NamePrompt& d) {
                QCOMPARE(d.AnswerField()->Text(), first);
                QCOMPARE(d.AnswerField()->selectedText(), first);
                // The prompt takes its input and empties the shared string while opening, so the
                // input cannot later pass for an answer.
                QCOMPARE(App().Transfer_Str_Data, QString());
                if (first == input && !typed.isEmpty())
                    QTest::keyClicks(d.AnswerField().get(), typed);
                d.PB_Ok()->Push();
            });
            tw::test::settle();
            // The expected answer belongs to the row's own input, so the first pass is not
            // compared.
            if (first == input)
                QCOMPARE(got, answer);
        }
    }

    void rawCommandFitsItsLabel_data()
    {
        QTest::addColumn<double>("measured");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<int>("fieldLeft");
        QTest::addColumn<int>("fieldWidth");
        // The label gets the measured width plus 5, so 58 gives 63. The field starts 3 px after
        // the label, at 20 + 63 + 3 = 86, and fills up to 466, which makes it 380 wide.
        QTest::newRow("58") << 58.0 << 63 << 86 << 380;
        // The fraction is dropped before the 5 is added: 66 + 5 = 71, where rounding would give
        // 72. The field then starts at 94 and is 372 wide.
        QTest::newRow("66.9, truncated") << 66.9 << 71 << 94 << 372;
    }
    void rawCommandFitsItsLabel()
    {
        QFETCH(double, measured);
        QFETCH(int, labelWidth);
        QFETCH(int, fieldLeft);
        QFETCH(int, fieldWidth);
        TableMeasurer measurer;
        measurer.widths.insert(u"Command:"_qs, measured);
        // Installed before the prompt opens, since the label is measured during opening. The
        // measurer is declared first so that it outlives its use as the service.
        tw::ScopedService<tw::TextMeasurer> use(measurer);
        answerOf(Prompt::FTPCommand, fixture->main, [&](NamePrompt& prompt) {
            // A cast to a reference throws std::bad_cast if another kind of prompt was opened.
            auto& d = dynamic_cast<Dlg_FTPCommand&>(prompt);
            QCOMPARE(d.ST_Label()->geometry(), QRect(20, 30, labelWidth, 20));
            QCOMPARE(d.ED_Command()->geometry(), QRect(fieldLeft, 29, fieldWidth, 22));
            d.PB_Cancel()->Push();
        });
    }

    // Select All and Select None reach the prompt through the shared bar's keys.
    void editMenuKeysInTheField_data()
    {
        QTest::addColumn<Prompt>("kind");
        addPromptRows([](const char* name, Prompt kind) { QTest::newRow(name) << kind; });
    }
    void editMenuKeysInTheField()
    {
        QFETCH(Prompt, kind);
        answerOf(kind, fixture->main, [](NamePrompt& d) {
            // ChooseByName further down is given a command name but no window, so the prompt is
            // made the active window first.
            QVERIFY(Dialog_Activate(d));
            tw::TextField* field = d.AnswerField().get();
            QTest::keyClicks(field, u"folder"_qs);
            QVERIFY(d.MenuHandlers.Has(u"EditSelectAllMenu") && d.MenuHandlers.Has(u"EditSelectNoneMenu"));
            const tw::MenuItem* all = d.Shortcuts()->Resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
            const tw::MenuItem* none =
                d.Shortcuts()->Resolve(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A));
            QVERIFY(all && none);
            QCOMPARE(all->Name(), u"EditSelectAllMenu"_qs);
            QCOMPARE(none->Name(), u"EditSelectNoneMenu"_qs);
            // Drops any selection and puts the cursor at the start, so that the selection found
            // next can only come from the key.
            field->setCursorPosition(0);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(field->selectedText(), u"folder"_qs);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(!field->hasSelectedText());
            // Select None leaves the cursor behind the last of the six letters and does not touch
            // the text.
            QCOMPARE(field->cursorPosition(), 6);
            QCOMPARE(field->text(), u"folder"_qs);
            // The menu command itself, as the menu would route it.
            field->setSelection(0, 2);
            // Only "fo" is selected at this point, so finding all of "folder" selected proves that
            // the command reached the field.
            QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
            QCOMPARE(field->selectedText(), u"folder"_qs);
            d.PB_Cancel()->Push();
        });
    }

    // The main window closes while its prompt waits: the prompt is not its
    // child, so it lives on, answers, and its ParentWindow reads nil.
    void mainWindowClosedDuringThePrompt()
    {
        QPointer<NamePrompt> shown;
        App().ParentWindow = fixture->main.data();
        const QString got = answerOf(Prompt::NewFile, fixture->main, [&](NamePrompt& d) {
            shown = &d;
            // The tie to the main window is only a transient one between the native windows, which
            // gives no ownership. It is checked now because the main window is gone a moment
            // later.
            QCOMPARE(d.windowHandle()->transientParent(), fixture->main->windowHandle());
            QVERIFY(fixture->main->Close());
            // Lets the closed main window really be deleted while the prompt is still waiting; the
            // checks below depend on that.
            tw::test::settle();
            QVERIFY(fixture->main.isNull());
            QVERIFY(!shown.isNull());
            QVERIFY(d.ParentWindow.IsNull());
            QTest::keyClicks(d.AnswerField().get(), u"kept"_qs);
            QTest::mouseClick(d.PB_Ok().get(), Qt::LeftButton);
        });
        QCOMPARE(got, u"kept"_qs);
        QVERIFY(App().ParentWindow.IsNull());
    }

    // While a prompt waits for its answer, its accessor builds another; the
    // one not yet shown is handed out again.
    void accessorNeverReturnsAPromptShownModally()
    {
        Dlg_NewFile& built = Dlg_NewFile_Instance();
        // Not shown yet, so asking again gives the same prompt and does not build a second one.
        QCOMPARE(&Dlg_NewFile_Instance(), &built);
        QString inner;
        tw::test::ScriptedModal modal;
        modal.OnDialog<Dlg_NewFile>([&](Dlg_NewFile& outer) {
            Dlg_NewFile& second = Dlg_NewFile_Instance();
            QVERIFY(&second != &outer);
            // The inner prompt has the same type as the outer one, whose script is still running,
            // so it gets a script of its own.
            tw::test::ScriptedModal nested;
            nested.OnDialog<Dlg_NewFile>([](Dlg_NewFile& d) {
                QTest::keyClicks(d.ED_Name().get(), u"inner"_qs);
                d.PB_Ok()->Push();
            });
            App().ShowDialog(second, fixture->main.data(), true);
            // Saved at once, because the outer prompt's answer will overwrite the same shared
            // string.
            inner = App().Transfer_Str_Data;
            QTest::keyClicks(outer.ED_Name().get(), u"outer"_qs);
            outer.PB_Ok()->Push();
        });
        App().ShowDialog(built, fixture->main.data(), true);
        QCOMPARE(inner, u"inner"_qs);
        // The outer prompt still delivers its own answer after another of its type has opened and
        // closed on top of it.
        QCOMPARE(App().Transfer_Str_Data, u"outer"_qs);
    }

private:
    std::unique_ptr<DialogFixture> fixture;
};

TW_TEST_MAIN(TestNamePrompts)
#include "tst_name_prompts.moc"
