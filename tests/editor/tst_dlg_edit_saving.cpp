/*
 * Drives saves from an editor window and checks three things after each: the bytes of the local
 * copy, the uploads asked of the connection, and the state and messages the user sees. No server
 * takes part: the tests play the upload's events by calling the listener, in the order a transfer
 * would bring them. A save first writes the copy, then asks for the upload, and the window stays
 * changed until the listener reports success. Dialog answers must be queued before the call that
 * opens the dialog, and cleanup fails a test that leaves one unused or meets one it did not
 * expect. The data rows hold exact bytes, so encodings, marks and line ends are compared as they
 * lie in the file.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "common/toolbar_main.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "dialogs/dlg_save_as.h"
#include "support/message_box_picture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// How an upload begun by a save can end, with ChangedMeanwhile for an upload that succeeds after
// the text was edited again.
enum class SaveEnd { Uploaded, Failed, Cancelled, ProcessFailed, ChangedMeanwhile };
// How far a failing upload got. The alert's wording depends on whether storing had begun, so the
// values differ in that and in whether the file, the connection or the whole process reports the
// failure.
enum class SaveFailure { Refused, CutBeforeBytes, CutAfterBytes, LostBeforeStoring, LostWhileStoring, ProcessFailed };

// An edit at the start of the text, in the view that holds it.
void savingTypeAtStart(Dlg_Edit& e, const QString& text)
{
    // Value 2 is the syntax editor's view. The text must be typed into the view in use, since the
    // save takes it from there.
    if (e.PP_ViewEdit()->Value() == 2) {
        e.GSE_Edit()->setCursorPosition(0, 0);
        e.GSE_Edit()->InsertText(text);
        return;
    }
    // With the selection empty at position 0, setting the selected text inserts and replaces
    // nothing.
    e.ED_Text()->SetSelectionStart(0);
    e.ED_Text()->SetSelectionLength(0);
    e.ED_Text()->SetSelectedText(text);
}

} // namespace

// QTest columns and QFETCH need these types known as metatypes, and the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(SaveEnd)
Q_DECLARE_METATYPE(SaveFailure)

// Saving writes the copy as the file holds it and uploads it over a
// connection for the file's own account; the changed mark goes only when the
// upload has ended well, and every refusal leaves the files as they were.
class TstDlgEditSaving : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

    Dlg_Main& w() const { return fixture->w(); }
    // Reads the copy from disk, not from the editor, so it shows what a save really wrote.
    QByteArray bytesOf(const QString& name) const { return Editor_BytesOf(fixture->pathOf(name)); }
    // The Save As prompt answered with name (OK) or cancelled.
    void answerSaveAs(const std::optional<QString>& name)
    {
        // The handler runs later, when the prompt opens, so it holds its own copy of name. No
        // value means Cancel; a value, even one of blanks only, is entered and confirmed with OK.
        fixture->modal.OnDialog<Dlg_SaveAs>([name](Dlg_SaveAs& d) {
            if (!name) {
                d.PB_Cancel()->Push();
                return;
            }
            d.ED_Name()->SetText(*name);
            d.PB_Ok()->Push();
        });
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // The bytes come back as they were read, whatever the view, with the
    // edit in the file's encoding, its mark and its line ends.
    void aSaveWritesTheFileAsItHoldsIt_data()
    {
        QTest::addColumn<qint64>("syntax");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        // An empty typed text means that the test makes no edit at all.
        QTest::newRow("no edits") << qint64(1) << QByteArray("one\r\ntwo\r\n") << QString()
                                  << QByteArray("one\r\ntwo\r\n");
        // The three kinds of line end stay as they are, and the typed character becomes two bytes
        // in UTF-8. The literal is split because "\xA9caf" would read c, a and f as further hex
        // digits.
        QTest::newRow("UTF-8, CR LF kept") << qint64(1) << QByteArray("caf\xC3\xA9\r\nb\nc\r") << u"\u00e9"_qs
                                           << QByteArray("\xC3\xA9" "caf\xC3\xA9\r\nb\nc\r");
        QTest::newRow("Latin-1") << qint64(1) << QByteArray("caf\xE9\r\n") << u"\u00e0"_qs
                                 << QByteArray("\xE0" "caf\xE9\r\n");
        // The edit goes after the mark, not before it: the mark is no part of the text the editor
        // shows.
        QTest::newRow("UTF-8 with its mark") << qint64(1) << QByteArray("\xEF\xBB\xBF" "a\n") << u"b"_qs
                                             << QByteArray("\xEF\xBB\xBF" "ba\n");
        // The length is given because the bytes hold zeros, at which a QByteArray made from a
        // plain literal would stop. Typing b adds two bytes after the mark, so 6 become 8.
        QTest::newRow("UTF-16 LE with its mark") << qint64(1) << QByteArray("\xFF\xFE" "a\0\n\0", 6) << u"b"_qs
                                                 << QByteArray("\xFF\xFE" "b\0a\0\n\0", 8);
        // The plain field holds every line end alike, so the save has to put back the CR LF found
        // when the file was read.
        QTest::newRow("plain field, CR LF") << qint64(0) << QByteArray("one\r\ntwo\r\n") << u"x"_qs
                                            << QByteArray("xone\r\ntwo\r\n");
        QTest::newRow("plain field, LF") << qint64(0) << QByteArray("one\ntwo\n") << u"x"_qs
                                         << QByteArray("xone\ntwo\n");
        QTest::newRow("plain field, Latin-1 CR LF") << qint64(0) << QByteArray("caf\xE9\r\n") << u"x"_qs
                                                    << QByteArray("xcaf\xE9\r\n");
    }
    void aSaveWritesTheFileAsItHoldsIt()
    {
        QFETCH(qint64, syntax);
        QFETCH(QByteArray, read);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        // The view is chosen when the window opens, so the preference comes first.
        App().Prefs_UseHTMLSyntaxEditor = syntax;
        Dlg_Edit* e = fixture->open(u"a.txt"_qs, read);
        QVERIFY(e);
        if (!typed.isEmpty())
            savingTypeAtStart(*e, typed);
        // True from the action does not mean that the file was saved: it also answers true for a
        // refused save. SaveText is the one whose answer tells.
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"a.txt"_qs), written);
        QCOMPARE(fixture->uploads(), QStringList{u"Upload|a.txt|/pub|1|I"_qs});
        QCOMPARE(fixture->connection().calls.filter(u"Upload"_qs).size(), 1);
        QCOMPARE(w().Status_ProcessType, 5);
        // The owner replaces this file, once, and keeps its own answers.
        QVERIFY(w().Status_EditorSaves.Holds(e->ItemFile));
        // The answer 1 lets the upload replace the server's file without a dialog. It comes from
        // the record of this save, so the window's general answers, checked next, must not have
        // changed.
        QCOMPARE(fixture->listener().Send_FileUploadOverwrite(e->ItemFile), 1);
        QCOMPARE(w().Status_TransferType, 0);
        QVERIFY(!w().Status_ApplyToAll);
    }

    // Saved without an edit, a file goes back as it came, whatever its reading
    // or the view made of its line ends.
    void aSaveWithoutAnEditWritesTheBytesAsTheyCame_data()
    {
        QTest::addColumn<qint64>("syntax");
        QTest::addColumn<QByteArray>("bytes");
        // The mark promises UTF-8, but a lone E9 before CR is not valid UTF-8.
        QTest::newRow("UTF-8 mark, Latin-1 after it") << qint64(1) << QByteArray("\xEF\xBB\xBF" "caf\xE9\r\n");
        // The first two bytes look like a UTF-16 mark, but five bytes follow, and an odd number
        // cannot be whole UTF-16 units.
        QTest::newRow("Latin-1 starting with FF FE") << qint64(1) << QByteArray("\xFF\xFE" "caf\xE9\n");
        // The bytes 00 D8 are the unit D800, a surrogate without its partner. Decoding and
        // encoding again could replace it, so an unedited save cannot rely on that round trip.
        QTest::newRow("UTF-16 mark, a lone surrogate") << qint64(1) << QByteArray("\xFF\xFE" "a\0\0\xD8" "b\0", 8);
        QTest::newRow("mixed line ends") << qint64(1) << QByteArray("a\r\nb\nc\rd\r\n");
        // The field shows the line ends alike and could not tell them apart again, so the original
        // bytes have to be what is written.
        QTest::newRow("plain field, mixed line ends") << qint64(0) << QByteArray("a\r\nb\nc\r\n");
        QTest::newRow("plain field, UTF-8 mark, Latin-1 after it") << qint64(0)
                                                                  << QByteArray("\xEF\xBB\xBF" "\xE9\r\nb\n");
    }
    void aSaveWithoutAnEditWritesTheBytesAsTheyCame()
    {
        QFETCH(qint64, syntax);
        QFETCH(QByteArray, bytes);
        App().Prefs_UseHTMLSyntaxEditor = syntax;
        Dlg_Edit* e = fixture->open(u"same.txt"_qs, bytes);
        QVERIFY(e);
        // Without an edit the save still goes through: the copy is written and one upload is asked
        // for.
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"same.txt"_qs), bytes);
        QCOMPARE(fixture->uploads(), QStringList{u"Upload|same.txt|/pub|1|I"_qs});
    }

    // A reading that had to guess the encoding is marked so, and an edited
    // save of it asks first; the bytes that were not edited stay as they
    // came. Once agreed to, the window does not ask again.
    void anEditedSaveOfAGuessedReadingAsksFirst_data()
    {
        QTest::addColumn<qint64>("syntax");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        // The written bytes are E0 followed by everything that was read, mark included. Read as
        // Latin-1, the mark's three bytes are ordinary characters of the text, so an edit at the
        // start lands before them.
        const QByteArray read("\xEF\xBB\xBF" "caf\xE9\r\n");
        QTest::newRow("save") << qint64(1) << 1 << QByteArray("\xE0" + read);
        QTest::newRow("cancel") << qint64(1) << 0 << read;
        QTest::newRow("plain field, save") << qint64(0) << 1 << QByteArray("\xE0" + read);
    }
    void anEditedSaveOfAGuessedReadingAsksFirst()
    {
        QFETCH(qint64, syntax);
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        App().Prefs_UseHTMLSyntaxEditor = syntax;
        Dlg_Edit* e = fixture->open(u"guess.txt"_qs, "\xEF\xBB\xBF" "caf\xE9\r\n");
        QVERIFY(e);
        // A UTF-8 mark with bytes after it that are not UTF-8 leaves Latin-1 as the reading, where
        // each byte is one character and can go back unchanged.
        QCOMPARE(e->Reading(), TextReading::Guessed);
        QCOMPARE(e->ItemEncoding, QStringConverter::Latin1);
        savingTypeAtStart(*e, u"\u00e0"_qs);
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(Editor_SavePicture(*e, u"guessed-reading-"_qs + QString::number(syntax)));
        // Stays false unless the caution really opens. The handler is given this variable, so it
        // must live until after the save.
        bool pictured = false;
        fixture->modal.OnMessageDialog(
            MessageBox_Pictured(Editor_PicturePath(u"guessed-reading-caution"_qs), pictured, answer));
        // An empty name means a save under the window's own file. The answer to the caution
        // decides the result: 1 saves, 0 stops before anything is written.
        QCOMPARE(e->SaveText(QString()), answer == 1);
        QVERIFY(pictured);
        const tw::MessageDialogRequest& caution = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(caution.icon, 1);
        QCOMPARE(caution.message, tw::Fill(kAlerts::kAlert_SaveGuessedEncoding(), u"guess.txt"_qs, u"ISO-8859-1"_qs));
        QCOMPARE(caution.explanation, u"Saving writes the text in ISO-8859-1: the mark and every byte you did not "
                                      u"change stay as they were. Cancel to leave the file as it is."_qs);
        QCOMPARE(caution.action, u"Save"_qs);
        QCOMPARE(caution.cancel, u"Cancel"_qs);
        QVERIFY(caution.cancelVisible);
        QCOMPARE(bytesOf(u"guess.txt"_qs), written);
        // The answer doubles as the expected count: one upload after Save, none after Cancel.
        QCOMPARE(fixture->uploads().size(), answer);
        // Changed in both cases: after Cancel nothing was saved, and after Save the upload has not
        // ended yet.
        QVERIFY(e->ContentsChanged());
        if (answer != 1)
            return;
        // No answer is queued for this second save, so a repeated caution would fail the test. The
        // new b stands before the E0 of the first edit.
        savingTypeAtStart(*e, u"b"_qs);
        QVERIFY(e->SaveText(QString()));
        QCOMPARE(bytesOf(u"guess.txt"_qs), "b" + written);
        QCOMPARE(fixture->modal.MessageDialogs().size(), 1);
    }

    // A guessed reading is written in the encoding it was read in or not at
    // all: a character that encoding cannot hold is refused, with no offer
    // of UTF-8, which would rewrite the mark and the bytes left alone.
    void aGuessedReadingIsNeverRewrittenInUtf8_data()
    {
        QTest::addColumn<qint64>("syntax");
        QTest::addColumn<bool>("agreedBefore");
        QTest::newRow("syntax editor") << qint64(1) << false;
        QTest::newRow("plain field") << qint64(0) << false;
        QTest::newRow("after an agreed save") << qint64(1) << true;
    }
    void aGuessedReadingIsNeverRewrittenInUtf8()
    {
        QFETCH(qint64, syntax);
        QFETCH(bool, agreedBefore);
        App().Prefs_UseHTMLSyntaxEditor = syntax;
        QByteArray read("\xEF\xBB\xBF" "caf\xE9\r\n");
        Dlg_Edit* e = fixture->open(u"guess.txt"_qs, read);
        QVERIFY(e);
        // The agreed save puts an a in front of the file, so the bytes expected to survive the
        // refusal gain one too. The letter is the same byte in Latin-1 and in UTF-8.
        if (agreedBefore) {
            savingTypeAtStart(*e, u"a"_qs);
            fixture->modal.AnswerMessageDialog(1);
            QVERIFY(e->SaveText(QString()));
            read.prepend('a');
        }
        // Zero or one caution has been shown by now, depending on the row, so the new alert is
        // counted from here.
        const qsizetype asked = fixture->modal.MessageDialogs().size();
        // ISO-8859-1 has no euro sign. Agreeing to an earlier save covered the guessed encoding,
        // not a character it cannot hold.
        savingTypeAtStart(*e, u"\u20ac"_qs);
        bool pictured = false;
        fixture->modal.OnMessageDialog(
            MessageBox_Pictured(Editor_PicturePath(u"guessed-reading-refused"_qs), pictured));
        QVERIFY(!e->SaveText(QString()));
        QVERIFY(pictured);
        QCOMPARE(fixture->modal.MessageDialogs().size(), asked + 1);
        const tw::MessageDialogRequest& alert = fixture->modal.MessageDialogs().last();
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message, u"The file 'guess.txt' was not saved: the text holds characters that cannot be "
                                u"written in ISO-8859-1, the encoding it was read in."_qs);
        QCOMPARE(alert.explanation, kAlerts::kAlert_SaveGuessedUnencodable_comment());
        // There is nothing to choose, so the alert has no Cancel button, unlike the caution that
        // offers to save.
        QVERIFY(!alert.cancelVisible);
        QCOMPARE(bytesOf(u"guess.txt"_qs), read);
        QCOMPARE(fixture->uploads().size(), agreedBefore ? 1 : 0);
        QCOMPARE(e->ItemEncoding, QStringConverter::Latin1);
        QVERIFY(e->ContentsChanged());
        // The refused text must still be in the view that holds it, with the euro at its start, so
        // nothing typed is lost.
        const QString shown = syntax == 1 ? e->GSE_Edit()->Text() : e->ED_Text()->Text();
        QVERIFY(shown.startsWith(u"\u20ac"_qs));
    }

    // The plain field holds every line end alike: a file whose lines end in
    // more than one way is told what an edited save makes of them.
    void thePlainFieldSaysWhatItMakesOfMixedLineEnds_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        // Only the first line was edited, but the LF after b becomes CR LF as well, which is what
        // the caution announces. Cancel leaves the mixed file alone.
        QTest::newRow("save") << 1 << QByteArray("xa\r\nb\r\nc\r\n");
        QTest::newRow("cancel") << 0 << QByteArray("a\r\nb\nc\r\n");
    }
    void thePlainFieldSaysWhatItMakesOfMixedLineEnds()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        App().Prefs_UseHTMLSyntaxEditor = 0;
        Dlg_Edit* e = fixture->open(u"mixed.txt"_qs, "a\r\nb\nc\r\n");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        bool pictured = false;
        fixture->modal.OnMessageDialog(
            MessageBox_Pictured(Editor_PicturePath(u"mixed-line-ends-caution"_qs), pictured, answer));
        QCOMPARE(e->SaveText(QString()), answer == 1);
        QVERIFY(pictured);
        const tw::MessageDialogRequest& caution = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(caution.icon, 1);
        QCOMPARE(caution.message, tw::Fill(kAlerts::kAlert_SaveMixedLineEnds(), u"mixed.txt"_qs));
        // The line end that the save will use is filled into the explanation by name.
        QCOMPARE(caution.explanation, tw::Fill(kAlerts::kAlert_SaveMixedLineEnds_comment(), u"CR LF"_qs));
        QCOMPARE(caution.action, u"Save"_qs);
        QCOMPARE(bytesOf(u"mixed.txt"_qs), written);
        QCOMPARE(fixture->uploads().size(), answer);
    }

    // The syntax editor keeps each line's own end: an edit, a new line among
    // them, changes only the lines it touched.
    void theSyntaxEditorChangesOnlyTheEditedLines()
    {
        Dlg_Edit* e = fixture->open(u"lines.txt"_qs, "one\r\ntwo\nthree\rfour\r\n");
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        e->GSE_Edit()->setFocus();
        e->GSE_Edit()->setCursorPosition(2, 0);
        // Real key events go through the editor's own handling of Return, which chooses the line
        // end for the new line. Here that is CR LF, while the LF before it and the CR after it
        // stay.
        QTest::keyClicks(e->GSE_Edit().get(), u"new"_qs);
        QTest::keyClick(e->GSE_Edit().get(), Qt::Key_Return);
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"lines.txt"_qs), QByteArray("one\r\ntwo\nnew\r\nthree\rfour\r\n"));
    }

    // The title shows the changed mark while the text is unsaved, the file's
    // own name as it stands, "[*]" and all.
    void theTitleShowsTheChangedMark()
    {
        // Qt takes "[*]" in a window title as the place of the changed mark and warns when it
        // finds none. The file's name contains those very characters, so a title that is not
        // escaped shows up as this warning or as a wrong text below.
        QTest::failOnWarning(QRegularExpression(u"placeholder"_qs));
        Dlg_Edit* e = fixture->open(u"a[*].txt"_qs, "a\n");
        QVERIFY(e);
        // Asking for the window's id creates the native window, without which windowHandle() would
        // be null. Its title is the text with Qt's placeholder already worked out.
        e->winId();
        QCOMPARE(e->windowHandle()->title(), u"/pub/a[*].txt"_qs);
        savingTypeAtStart(*e, u"x"_qs);
        QCOMPARE(e->windowHandle()->title(), u"/pub/a[*].txt*"_qs);
        // Title() stays free of the mark: the star belongs to the native title only.
        QCOMPARE(e->Title(), u"/pub/a[*].txt"_qs);
        QVERIFY(e->SaveText(QString()));
        // The upload's success is played by hand; only after it does the star go.
        fixture->listener().Send_FileUploadComplete(e->ItemFile, u"/pub"_qs, true, QString(), FTP_Window());
        QCOMPARE(e->windowHandle()->title(), u"/pub/a[*].txt"_qs);
        QCOMPARE(App().WindowMenuItem.at(e->WindowNumber)->Text(), u"/pub/a[*].txt"_qs);
    }

    // Two saves on their way at once, one after the other or from the prompts
    // of a closing main window: each upload replaces its own file without
    // asking, once.
    void twoSavesOnTheirWayEachReplaceTheirOwnFile_data()
    {
        QTest::addColumn<bool>("ownerClosing");
        QTest::newRow("saved one after the other") << false;
        QTest::newRow("the main window closing, Save twice") << true;
    }
    void twoSavesOnTheirWayEachReplaceTheirOwnFile()
    {
        QFETCH(bool, ownerClosing);
        // With the main window closing, the editors may be deleted on the way, so they are held by
        // QPointer. Their files are copied below, before the saves, for the same reason.
        QPointer<Dlg_Edit> first = fixture->open(u"first.txt"_qs, "one\n");
        QPointer<Dlg_Edit> second = fixture->open(u"second.txt"_qs, "two\n");
        QVERIFY(first && second);
        savingTypeAtStart(*first, u"1"_qs);
        savingTypeAtStart(*second, u"2"_qs);
        const tw::FolderItem one = first->ItemFile;
        const tw::FolderItem two = second->ItemFile;
        if (ownerClosing) {
            w().Interface_SelectPanel(2);
            fixture->modal.OnMsgBox([](const QString&, int, const QString&) { return 1; });
            // One Save for each of the two changed editors. The handler queued before them answers
            // the message box that closing brings up.
            fixture->modal.AnswerMessageDialog(1).AnswerMessageDialog(1);
            // Close answers false because the two uploads are still on their way. The window goes
            // only when the upload process is reported complete, further down.
            QVERIFY(!w().Close());
        } else {
            QVERIFY(first->SaveText(QString()));
            QVERIFY(second->SaveText(QString()));
        }
        QCOMPARE(fixture->uploads(), (QStringList{u"Upload|first.txt|/pub|1|I"_qs, u"Upload|second.txt|/pub|1|I"_qs}));
        FTP_InterfaceHandler& listener = fixture->listener();
        // The second file's question comes after the first upload has ended, so finishing one save
        // must not drop the record of the other.
        QCOMPARE(listener.Send_FileUploadOverwrite(one), 1);
        listener.Send_FileUploadComplete(one, u"/pub"_qs, true, QString(), FTP_Window());
        QCOMPARE(listener.Send_FileUploadOverwrite(two), 1);
        // Its one answer given, a second question about the file is asked.
        fixture->modal.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Skip()->Push(); });
        QCOMPARE(listener.Send_FileUploadOverwrite(two), 0);
        listener.Send_FileUploadComplete(two, u"/pub"_qs, true, QString(), FTP_Window());
        if (ownerClosing) {
            // The window may be deleted while events are handled, so it is watched through a
            // pointer and not reached through w() again.
            const QPointer<Dlg_Main> owner(&w());
            listener.Send_UploadProcessComplete(true);
            tw::test::settle();
            QVERIFY(owner.isNull() || owner->IsClosed());
        } else {
            QVERIFY(!first->ContentsChanged() && !second->ContentsChanged());
        }
    }

    void theMarkGoesOnlyWhenTheUploadEndedWell_data()
    {
        QTest::addColumn<SaveEnd>("end");
        QTest::addColumn<bool>("changed");
        // Of the five endings, only a success with no edit in between clears the mark.
        QTest::newRow("uploaded") << SaveEnd::Uploaded << false;
        QTest::newRow("failed") << SaveEnd::Failed << true;
        QTest::newRow("cancelled") << SaveEnd::Cancelled << true;
        QTest::newRow("the process failed") << SaveEnd::ProcessFailed << true;
        QTest::newRow("changed meanwhile") << SaveEnd::ChangedMeanwhile << true;
    }
    void theMarkGoesOnlyWhenTheUploadEndedWell()
    {
        QFETCH(SaveEnd, end);
        QFETCH(bool, changed);
        Dlg_Edit* e = fixture->open(u"mark.html"_qs, "<p>\r\n");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        QVERIFY(e->SaveText(QString()));
        // Writing the local copy and asking for the upload do not clear the mark, since the server
        // may still refuse.
        QVERIFY(e->ContentsChanged());
        const tw::FolderItem file = e->ItemFile;
        FTP_InterfaceHandler& listener = fixture->listener();
        switch (end) {
        case SaveEnd::Uploaded:
            listener.Send_FileUploadComplete(file, u"/pub"_qs, true, QString(), FTP_Window());
            break;
        // A failure opens an alert, so an answer is queued first. A cancelled upload opens none,
        // and queuing an answer there would fail cleanup.
        case SaveEnd::Failed:
            fixture->modal.AnswerMessageDialog(1);
            listener.Send_FileUploadComplete(file, u"/pub"_qs, false, u"553 No"_qs, FTP_Window());
            break;
        case SaveEnd::Cancelled:
            listener.Send_FileUploadCancelled(file, u"/pub"_qs);
            break;
        case SaveEnd::ProcessFailed:
            fixture->modal.AnswerMessageDialog(1);
            listener.Send_UploadProcessComplete(false);
            break;
        // The y is typed after the copy was written, so the uploaded file lacks it and the window
        // must stay changed although the upload succeeded.
        case SaveEnd::ChangedMeanwhile:
            savingTypeAtStart(*e, u"y"_qs);
            listener.Send_FileUploadComplete(file, u"/pub"_qs, true, QString(), FTP_Window());
            break;
        }
        QCOMPARE(e->ContentsChanged(), changed);
        // However the upload ended, the save is no longer waiting for it; left pending, the window
        // would wait for an event that never comes.
        QVERIFY(!e->SavePending());
    }

    // However a save fails, it is told once, as a save: which file, on which
    // server, what the server's copy is now, and the server's reason. The
    // text stays in the editor, changed.
    void aFailedSaveIsToldOnceAsASave_data()
    {
        QTest::addColumn<SaveFailure>("failure");
        QTest::addColumn<QString>("explanation");
        // The two texts differ in what they say of the server's copy: as it was if storing had not
        // begun, incomplete once it had.
        const QString unchanged = kErrors::kError_SaveFailedUnchangedComment();
        const QString incomplete = kErrors::kError_SaveFailedIncompleteComment();
        QTest::newRow("refused") << SaveFailure::Refused
                                 << unchanged + u"\n\nThe server answered: Not enough privileges."_qs;
        // No byte was sent, but storing had begun, and from then on the server's old file can no
        // longer be counted on.
        QTest::newRow("cut once stored, before any byte")
            << SaveFailure::CutBeforeBytes << incomplete + u"\n\nThe server answered: Local error."_qs;
        QTest::newRow("cut after some bytes") << SaveFailure::CutAfterBytes
                                              << incomplete + u"\n\nThe server answered: File partially uploaded."_qs;
        // The three rows from here have no reply from the server, so no "The server answered" line
        // follows the text.
        QTest::newRow("lost before storing") << SaveFailure::LostBeforeStoring << unchanged;
        QTest::newRow("lost while storing") << SaveFailure::LostWhileStoring << incomplete;
        QTest::newRow("the process failed") << SaveFailure::ProcessFailed << unchanged;
    }
    void aFailedSaveIsToldOnceAsASave()
    {
        QFETCH(SaveFailure, failure);
        QFETCH(QString, explanation);
        Dlg_Edit* e = fixture->open(u"told.txt"_qs, "text\n");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        QVERIFY(e->SaveText(QString()));
        const tw::FolderItem file = e->ItemFile;
        FTP_InterfaceHandler& listener = fixture->listener();
        listener.Send_UploadProcessInitiated();
        listener.Send_FileUploadInitiated(file, -1);
        // A single answer is queued although some cases report the failure twice, first for the
        // file and then for the process. A second alert would be unexpected and fail the test.
        fixture->modal.AnswerMessageDialog(1);
        switch (failure) {
        // Accepted is not yet storing: the refusal comes between the two, so the alert says that
        // the server's copy is unchanged.
        case SaveFailure::Refused:
            listener.Send_FileUploadAccepted(file);
            listener.Send_FileUploadComplete(file, u"/pub"_qs, false, u"Not enough privileges."_qs, FTP_Window());
            listener.Send_UploadProcessComplete(false);
            break;
        case SaveFailure::CutBeforeBytes:
            listener.Send_FileUploadAccepted(file);
            listener.Send_FileUploadStoring(file);
            listener.Send_FileUploadComplete(file, u"/pub"_qs, false, u"Local error."_qs, FTP_Window());
            listener.Send_UploadProcessComplete(false);
            break;
        case SaveFailure::CutAfterBytes:
            listener.Send_FileUploadAccepted(file);
            listener.Send_FileUploadStoring(file);
            // The edited copy is "xtext" and a line feed, six bytes, so the transfer stops
            // halfway.
            listener.Send_DataTransferProgress(u"told.txt"_qs, 3, 6, u"STOR"_qs, -1, 1, 1);
            listener.Send_FileUploadComplete(file, u"/pub"_qs, false, u"File partially uploaded."_qs, FTP_Window());
            listener.Send_UploadProcessComplete(false);
            break;
        case SaveFailure::LostBeforeStoring:
            listener.Send_UploadConnectionLost(file, false);
            break;
        // No storing event comes before the loss here; the true in the call is what says that
        // storing had begun.
        case SaveFailure::LostWhileStoring:
            listener.Send_FileUploadAccepted(file);
            listener.Send_UploadConnectionLost(file, true);
            break;
        // The process ends with no event for the file beyond its start, and the waiting save must
        // still be told as failed.
        case SaveFailure::ProcessFailed:
            listener.Send_UploadProcessComplete(false);
            break;
        }
        // Events are handled before the alerts are counted, so that a second one raised late would
        // be seen.
        tw::test::settle();
        QCOMPARE(fixture->modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& alert = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message, u"The file 'told.txt' was not saved on the server 'ftp.example.test'."_qs);
        QCOMPARE(alert.explanation, explanation);
        QVERIFY(e->ContentsChanged());
        QVERIFY(!e->SavePending());
        // The record has to go with the failed save. Left behind, it would let a later upload of
        // this file replace the server's copy without asking.
        QVERIFY(!w().Status_EditorSaves.Holds(file));
        // The main window must be usable again too: idle, with nothing left to abort.
        QVERIFY(w().Status_Idle);
        QVERIFY(!w().ToolbarMain()->AbortButton->Enabled());
    }

    // After reconnecting elsewhere nothing is written or uploaded; the
    // caution names the file's server.
    void anotherAccountCurrentTakesNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("port");
        QTest::addColumn<QString>("user");
        // The editor's file came from ftp.example.test, port 2121, user "user". Each row changes
        // one of the three, and one difference is enough to refuse the save.
        QTest::newRow("another server") << u"other.test"_qs << qint64(2121) << u"user"_qs;
        QTest::newRow("another port") << u"ftp.example.test"_qs << qint64(21) << u"user"_qs;
        QTest::newRow("another user") << u"ftp.example.test"_qs << qint64(2121) << u"admin"_qs;
    }
    void anotherAccountCurrentTakesNothing()
    {
        QFETCH(QString, address);
        QFETCH(qint64, port);
        QFETCH(QString, user);
        Dlg_Edit* e = fixture->open(u"away.txt"_qs, "kept");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        // The main window now has another account, while the editor keeps the one its file came
        // from.
        w().FTP_OpenConnection(Editor_TestServer(address, port, user), -1);
        fixture->modal.AnswerMessageDialog(1);
        QVERIFY(e->FileSave_Action());
        // The check comes before the local write, so not even the copy on disk takes the edit.
        QCOMPARE(bytesOf(u"away.txt"_qs), QByteArray("kept"));
        QVERIFY(fixture->uploads().isEmpty());
        QVERIFY(e->ContentsChanged());
        const tw::MessageDialogRequest& caution = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(caution.icon, 1);
        QVERIFY(caution.message.contains(u"ftp.example.test"_qs));
        // Back on the file's account the same save goes.
        w().FTP_OpenConnection(Editor_TestServer(u"FTP.example.test"_qs, 2121, u"user"_qs), -1);
        // The address was given as "FTP.example.test" this time: host names are compared without
        // regard to case. The refused edit is still in the editor and is saved now.
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"away.txt"_qs), QByteArray("xkept"));
        QCOMPARE(fixture->connection().calls.filter(u"Upload"_qs), QStringList{u"Upload|away.txt|/pub|1|I"_qs});
    }

    // An editor can outlive its main window, and with it the connection it would save through. The
    // save then shows a caution and touches neither the copy nor the server. After the delete, w()
    // must not be used in this test.
    void aClosedOwnerTakesNothing()
    {
        Dlg_Edit* e = fixture->open(u"orphan.txt"_qs, "kept");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        delete &w();
        QVERIFY(e->Owner() == nullptr);
        fixture->modal.AnswerMessageDialog(1);
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"orphan.txt"_qs), QByteArray("kept"));
        QCOMPARE(fixture->modal.MessageDialogs().at(0).message, kAlerts::kAlert_SaveOwnerClosed());
        QVERIFY(fixture->uploads().isEmpty());
        QVERIFY(e->ContentsChanged());
    }

    // Latin-1 cannot hold a euro: UTF-8, or nothing at all.
    void aTextTheEncodingCannotHold_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("cancel") << 0 << QByteArray("caf\xE9");
        // The whole text is written anew, not only the edit: the euro becomes E2 82 AC, and the
        // old E9 becomes C3 A9.
        QTest::newRow("save as UTF-8") << 1 << QByteArray("\xE2\x82\xAC" "caf\xC3\xA9");
    }
    void aTextTheEncodingCannotHold()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, written);
        Dlg_Edit* e = fixture->open(u"euro.txt"_qs, "caf\xE9");
        QVERIFY(e);
        // There is no mark in this file, so its reading as Latin-1 is not treated like the guessed
        // ones above, and UTF-8 may be offered.
        QCOMPARE(e->ItemEncoding, QStringConverter::Latin1);
        savingTypeAtStart(*e, u"\u20ac"_qs);
        fixture->modal.AnswerMessageDialog(answer);
        QCOMPARE(e->SaveText(QString()), answer == 1);
        const tw::MessageDialogRequest& caution = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(caution.action, u"Save as UTF-8"_qs);
        QCOMPARE(caution.cancel, u"Cancel"_qs);
        QVERIFY(caution.cancelVisible);
        QCOMPARE(bytesOf(u"euro.txt"_qs), written);
        QCOMPARE(fixture->uploads().size(), answer == 1 ? 1 : 0);
        // The window's encoding changes only with the agreed save. After Cancel the next save must
        // ask again, not write UTF-8 unasked.
        QCOMPARE(e->ItemEncoding, answer == 1 ? QStringConverter::Utf8 : QStringConverter::Latin1);
    }

    // The new name's file goes beside the copy; the old one stays as it was.
    void saveAsWritesANewFileBesideTheOld_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("title");
        QTest::newRow("a name") << u"/pub"_qs << u"b.txt"_qs << u"b.txt"_qs << u"/pub/b.txt"_qs;
        // A slash would make a folder of the part before it, so it is replaced and "x/y.txt" is
        // saved as "x y.txt".
        QTest::newRow("slashes become blanks") << u"/pub"_qs << u"x/y.txt"_qs << u"x y.txt"_qs
                                               << u"/pub/x y.txt"_qs;
        // The title is the path, a slash and the name, so a file at the root shows two slashes.
        QTest::newRow("at the root") << u"/"_qs << u"b.txt"_qs << u"b.txt"_qs << u"//b.txt"_qs;
        QTest::newRow("a leftover is replaced") << u"/pub"_qs << u"left.txt"_qs << u"left.txt"_qs
                                                << u"/pub/left.txt"_qs;
    }
    void saveAsWritesANewFileBesideTheOld()
    {
        QFETCH(QString, path);
        QFETCH(QString, entered);
        QFETCH(QString, saved);
        QFETCH(QString, title);
        // The leftover lies in the folder in every row, but only the last row saves over it. "new
        // old" is shorter than "old leftover", so old bytes left at the end would show.
        QFile leftover(fixture->pathOf(u"left.txt"_qs));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("old leftover");
        leftover.close();
        Dlg_Edit* e = fixture->open(u"a.txt"_qs, "old", path);
        QVERIFY(e);
        // Read before the save, because the entry in the window menu is expected to keep the old
        // name.
        const QString entry = App().WindowMenuItem.at(e->WindowNumber)->Text();
        savingTypeAtStart(*e, u"new "_qs);
        answerSaveAs(entered);
        QVERIFY(e->FileSaveAs_Action());
        // The edit goes into the new file only; the first copy keeps what was read from it.
        QCOMPARE(bytesOf(u"a.txt"_qs), QByteArray("old"));
        QCOMPARE(bytesOf(saved), QByteArray("new old"));
        QCOMPARE(e->ItemFile.NativePath(), fixture->pathOf(saved));
        QCOMPARE(e->Title(), title);
        // ItemName keeps the name the file was opened under, while ItemFile and the title move to
        // the new one. Code that needs the current name must not take it from ItemName.
        QCOMPARE(e->ItemName, u"a.txt"_qs);
        QCOMPARE(App().WindowMenuItem.at(e->WindowNumber)->Text(), entry);
        QCOMPARE(fixture->uploads(), QStringList{u"Upload|"_qs + saved + u'|' + path + u"|1|I"_qs});
        // The main window shows this editor for the new name, not the old.
        QCOMPARE(w().Editor_Showing(path, saved), e);
        // The old name is free again, so the main window may open that file anew.
        QCOMPARE(w().Editor_Showing(path, u"a.txt"_qs), nullptr);
        // Later saves go under the new name.
        QVERIFY(e->FileSave_Action());
        QCOMPARE(fixture->uploads().last(), u"Upload|"_qs + saved + u'|' + path + u"|1|I"_qs);
    }

    void saveAsRefusesWhatItCannotUse_data()
    {
        // An optional tells Cancel, which has no value, from a name that was entered but is of no
        // use.
        QTest::addColumn<std::optional<QString>>("entered");
        QTest::addColumn<QString>("alert");
        QTest::newRow("cancel") << std::optional<QString>() << QString();
        // A name of blanks only counts as no name: nothing is saved and no alert is shown, just as
        // after Cancel.
        QTest::newRow("blank") << std::optional<QString>(u"   "_qs) << QString();
        QTest::newRow("dot dot") << std::optional<QString>(u".."_qs)
                                 << tw::Fill(kAlerts::kAlert_SaveAsBadName(), u".."_qs);
        QTest::newRow("a backslash") << std::optional<QString>(u"a\\b"_qs)
                                     << tw::Fill(kAlerts::kAlert_SaveAsBadName(), u"a\\b"_qs);
        // Two editors on one copy would overwrite each other's saves, so a name shown by another
        // window is refused before anything is written.
        QTest::newRow("open in another editor") << std::optional<QString>(u"other.txt"_qs)
                                                << tw::Fill(kAlerts::kAlert_SaveAsNameInUse(), u"other.txt"_qs);
        // This name passes the checks and fails only at the write, because a folder stands where
        // the file should go. The alert is the one for a failed write.
        QTest::newRow("a folder of that name") << std::optional<QString>(u"folder"_qs)
                                               << tw::Fill(kAlerts::kAlert_SaveNotWritten(), u"folder"_qs);
    }
    void saveAsRefusesWhatItCannotUse()
    {
        QFETCH(std::optional<QString>, entered);
        QFETCH(QString, alert);
        // The folder and the second editor are there in every row, so a row differs from the
        // others only in what is entered.
        QVERIFY(QDir(fixture->copies.path()).mkdir(u"folder"_qs));
        QVERIFY(fixture->open(u"other.txt"_qs, "other"));
        Dlg_Edit* e = fixture->open(u"a.txt"_qs, "old");
        QVERIFY(e);
        savingTypeAtStart(*e, u"new "_qs);
        answerSaveAs(entered);
        // The refusals without an alert must not queue an answer, since cleanup would find it
        // unused.
        if (!alert.isEmpty())
            fixture->modal.AnswerMessageDialog(1);
        QVERIFY(e->FileSaveAs_Action());
        QCOMPARE(bytesOf(u"a.txt"_qs), QByteArray("old"));
        QCOMPARE(bytesOf(u"other.txt"_qs), QByteArray("other"));
        // After a refusal the window still belongs to its old file, even when the write was tried
        // and failed, so a later plain save goes to the right place.
        QCOMPARE(e->ItemFile.NativePath(), fixture->pathOf(u"a.txt"_qs));
        QCOMPARE(e->Title(), u"/pub/a.txt"_qs);
        QVERIFY(fixture->uploads().isEmpty());
        QVERIFY(e->ContentsChanged());
        if (!alert.isEmpty())
            QCOMPARE(fixture->modal.MessageDialogs().last().message, alert);
    }

    // A copy that cannot be written: the reason in a stop alert, nothing sent.
    void aFailedLocalWriteSendsNothing()
    {
        Dlg_Edit* e = fixture->open(u"lost.txt"_qs, "text");
        QVERIFY(e);
        savingTypeAtStart(*e, u"x"_qs);
        // A folder takes the place of the copy, which makes the write fail whatever rights the
        // test runs with; a read-only file would not stop a privileged user.
        QVERIFY(QFile::remove(fixture->pathOf(u"lost.txt"_qs)));
        QVERIFY(QDir(fixture->copies.path()).mkdir(u"lost.txt"_qs));
        fixture->modal.AnswerMessageDialog(1);
        QVERIFY(!e->SaveText(QString()));
        const tw::MessageDialogRequest& alert = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message, tw::Fill(kAlerts::kAlert_SaveNotWritten(), u"lost.txt"_qs));
        // The wording of the reason depends on the system, so the test asks only that there is
        // one.
        QVERIFY(!alert.explanation.isEmpty());
        QVERIFY(fixture->uploads().isEmpty());
        QVERIFY(e->ContentsChanged());
    }

    // A picture is never written or uploaded.
    void aPictureIsNeverSaved()
    {
        Dlg_Edit* e = fixture->openPicture(u"p.png"_qs, QSize(40, 40));
        QVERIFY(e);
        const QByteArray before = bytesOf(u"p.png"_qs);
        // The window is marked changed by force, so that the refusal cannot come merely from there
        // being nothing to save.
        e->SetContentsChanged(true);
        QVERIFY(!e->SaveText(QString()));
        QVERIFY(e->FileSave_Action());
        QCOMPARE(bytesOf(u"p.png"_qs), before);
        QVERIFY(fixture->uploads().isEmpty());
    }

    // After a Save As the main window fetches the old name again and shows
    // the editor for the new one.
    void theOwnerFetchesOnlyWhatNoEditorShows()
    {
        Dlg_Edit* e = fixture->open(u"a.txt"_qs, "old", u"/docs"_qs);
        QVERIFY(e);
        answerSaveAs(u"b.txt"_qs);
        QVERIFY(e->FileSaveAs_Action());
        // The record of the save is held under the new file, as ItemFile has already moved to
        // b.txt.
        QVERIFY(w().Status_EditorSaves.Holds(e->ItemFile));
        // The main window needs rows for both names before they can be selected for the download.
        TstSendListing(fixture->listener(), u"/docs"_qs, {{u"a.txt"_qs}, {u"b.txt"_qs}});
        tw::ListBox& files = *w().LB_Files();
        for (int row = 0; row < files.RowCount(); ++row)
            files.SetSelected(row, files.Cell(row, 0) == u"a.txt" || files.Cell(row, 0) == u"b.txt");
        // The upload of the Save As is among the calls, so the list is emptied to leave only what
        // the download asks for.
        fixture->connection().calls.clear();
        // Hidden first, so that being visible at the end proves the main window brought the editor
        // forward.
        e->Hide();
        w().File_Download(tw::FolderItem(fixture->pathOf(QString())), true, false);
        QStringList opened;
        // The parts of a recorded call are divided by "|". Parts 0, 1 and 4 are kept and the rest
        // are left out, so "Open|a.txt|I" is a shortened form of the call.
        for (const QString& call : std::as_const(fixture->connection().calls))
            opened << call.section(u'|', 0, 1) + u'|' + call.section(u'|', 4, 4);
        QCOMPARE(opened, QStringList{u"Open|a.txt|I"_qs});
        QVERIFY(e->isVisible());
    }

    // The main window brings forward what an editor shows instead of
    // fetching it again.
    void theOwnerFindsTheFileAnEditorShows()
    {
        // The path is given with a slash at its end, and the checks below find the file with and
        // without it. The name, in contrast, must match in case, so "Shown.txt" is another file.
        Dlg_Edit* e = fixture->open(u"shown.txt"_qs, "s", u"/pub/"_qs);
        QVERIFY(e);
        QVERIFY(e->ShowsRemoteFile(u"/pub"_qs, u"shown.txt"_qs));
        QVERIFY(e->ShowsRemoteFile(u"/pub/"_qs, u"shown.txt"_qs));
        QVERIFY(!e->ShowsRemoteFile(u"/pub"_qs, u"Shown.txt"_qs));
        QVERIFY(!e->ShowsRemoteFile(u"/"_qs, u"shown.txt"_qs));
        QCOMPARE(w().Editor_Showing(u"/pub/"_qs, u"shown.txt"_qs), e);
        // The editor holds the account its file came from, and this is what a save compares with
        // the main window's current connection.
        QCOMPARE(e->SourceAccount()->Address, u"ftp.example.test"_qs);
        QCOMPARE(e->SourceAccount()->Port, 2121);
        QCOMPARE(e->SourceAccount()->UserID, u"user"_qs);
    }
};

TW_TEST_MAIN(TstDlgEditSaving)
#include "tst_dlg_edit_saving.moc"
