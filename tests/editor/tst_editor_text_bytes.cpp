/*
 * Checks the steps between edited text and a file on disk: encoding, finding and applying line
 * ends, turning an entered name into a file name, and writing the bytes. The first four tests are
 * tables whose _data slot feeds the slot of the same name; where one function's result feeds the
 * next, the test chains them likewise. The last test works on real files in a temporary directory,
 * and its steps depend on their order, since each write finds what the earlier ones left.
 */
#include "editor/editor_text_bytes.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "editor_metatypes.h"
#include "support/test_main.h"


// The bytes a save writes: the text in the file's encoding with its mark, the
// plain field's line ends as the file had them, and the names Save As takes.
class TstEditorTextBytes : public QObject {
    Q_OBJECT

private slots:
    void theTextIsWrittenInItsEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        // U+00E9 tells the encodings apart: C3 A9 in UTF-8, the single byte E9 in Latin-1. The CR
        // LF must come through encoding unchanged.
        const QString cafe = u"caf\u00e9\r\n"_qs;
        QTest::newRow("UTF-8") << cafe << QStringConverter::Utf8 << false << QByteArray("caf\xC3\xA9\r\n") << true;
        // The literal is split after the mark because a hex escape takes in every hex digit that
        // follows, and the "c" of "caf" is one.
        QTest::newRow("UTF-8 with its mark")
            << cafe << QStringConverter::Utf8 << true << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\n") << true;
        QTest::newRow("Latin-1") << cafe << QStringConverter::Latin1 << false << QByteArray("caf\xE9\r\n") << true;
        // The length 6 is needed because the data holds zero bytes; without it QByteArray would
        // stop at the first, after FF FE 61.
        QTest::newRow("UTF-16 LE with its mark")
            << u"a\u00e9"_qs << QStringConverter::Utf16LE << true << QByteArray("\xFF\xFE" "a\0\xE9\0", 6) << true;
        // U+20AC lies above Latin-1's last code, U+00FF. A "?" is written in its place and
        // complete turns false, so the loss is reported along with the bytes.
        QTest::newRow("Latin-1 cannot hold the euro")
            << u"5 \u20ac"_qs << QStringConverter::Latin1 << false << QByteArray("5 ?") << false;
        QTest::newRow("empty") << QString() << QStringConverter::Utf8 << false << QByteArray() << true;
    }
    void theTextIsWrittenInItsEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, mark);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        const EditorEncodedText encoded = Editor_EncodeText(text, encoding, mark);
        QCOMPARE(encoded.bytes, bytes);
        QCOMPARE(encoded.complete, complete);
    }

    void thePlainFieldsLinesGetTheFilesFirstLineEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("written");
        // The first end decides, even when a later one differs: CR LF comes before LF here, so
        // both lines of "x\ny\n" are written with CR LF.
        QTest::newRow("CR LF") << u"a\r\nb\nc"_qs << u"\r\n"_qs << u"x\r\ny\r\n"_qs;
        QTest::newRow("LF") << u"a\nb\r\n"_qs << u"\n"_qs << u"x\ny\n"_qs;
        QTest::newRow("CR") << u"a\rb"_qs << u"\r"_qs << u"x\ry\r"_qs;
        // With no end to copy, LF is the fallback, and the field's text stays as it was.
        QTest::newRow("no line end") << u"abc"_qs << u"\n"_qs << u"x\ny\n"_qs;
    }
    void thePlainFieldsLinesGetTheFilesFirstLineEnd()
    {
        QFETCH(QString, file);
        QFETCH(QString, lineEnd);
        QFETCH(QString, written);
        QCOMPARE(Editor_FirstLineEnd(file), lineEnd);
        // The field's text holds LF alone, and the end found in the file is passed straight on, so
        // a wrong find would also spoil the written text.
        QCOMPARE(Editor_WithLineEnds(u"x\ny\n"_qs, Editor_FirstLineEnd(file)), written);
    }

    // Lines that end in more than one way are told, and each end is named.
    void mixedLineEndsAreTold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("CR LF only") << u"a\r\nb\r\n"_qs << false << u"CR LF"_qs;
        QTest::newRow("LF only") << u"a\nb\n"_qs << false << u"LF"_qs;
        QTest::newRow("CR only") << u"a\rb\r"_qs << false << u"CR"_qs;
        QTest::newRow("CR LF, then LF") << u"a\r\nb\n"_qs << true << u"CR LF"_qs;
        QTest::newRow("LF, then CR") << u"a\nb\rc"_qs << true << u"LF"_qs;
        QTest::newRow("CR, then CR LF") << u"a\rb\r\n"_qs << true << u"CR"_qs;
        // CR followed by LF counts as one end; taken as a CR and an LF, this text would be wrongly
        // told as mixed.
        QTest::newRow("a CR LF across the end") << u"a\r\n"_qs << false << u"CR LF"_qs;
        QTest::newRow("no line end") << u"abc"_qs << false << u"LF"_qs;
    }
    void mixedLineEndsAreTold()
    {
        QFETCH(QString, text);
        QFETCH(bool, mixed);
        QFETCH(QString, firstName);
        QCOMPARE(Editor_HoldsMixedLineEnds(text), mixed);
        // The name is that of the first end, also for mixed text, and "LF" for text without one.
        QCOMPARE(Editor_LineEndName(Editor_FirstLineEnd(text)), firstName);
    }

    void saveAsTakesOneUsableName_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << u"b.txt"_qs << u"b.txt"_qs << true;
        // Each slash is replaced, not cut at: "a/b/c.txt" keeps all its parts and passes as one
        // name.
        QTest::newRow("slashes become blanks") << u"a/b/c.txt"_qs << u"a b c.txt"_qs << true;
        QTest::newRow("blank") << u"   "_qs << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
        // From this row on, the name comes back unchanged and Editor_UsableName is what refuses
        // it.
        QTest::newRow("dot dot") << u".."_qs << u".."_qs << false;
        QTest::newRow("backslash") << u"a\\b"_qs << u"a\\b"_qs << false;
        QTest::newRow("line break") << u"a\nb"_qs << u"a\nb"_qs << false;
        QTest::newRow("carriage return") << u"a\rb"_qs << u"a\rb"_qs << false;
    }
    void saveAsTakesOneUsableName()
    {
        QFETCH(QString, entered);
        QFETCH(QString, name);
        QFETCH(bool, usable);
        const std::optional<QString> taken = Editor_SaveAsName(entered);
        // value_or lets a missing name and an empty one compare alike, so the blank and empty rows
        // accept either. Below, the && keeps a missing name from being dereferenced.
        QCOMPARE(taken.value_or(QString()), name);
        QCOMPARE(taken && Editor_UsableName(*taken), usable);
    }

    // Whole or not at all: a failed write leaves what was there.
    void aWriteReplacesTheFileOrSaysWhyNot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"a.txt"_qs);
        // nullopt means success; a failure returns its reason as text.
        QCOMPARE(Editor_WriteFile(path, "first"), std::nullopt);
        QCOMPARE(Editor_WriteFile(path, "second"), std::nullopt);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));
        QVERIFY(QDir(dir.path()).mkdir(u"folder"_qs));
        // A folder already holds this path, so the write must fail with a reason that isn't empty
        // and leave the folder in place.
        const std::optional<QString> failure = Editor_WriteFile(dir.filePath(u"folder"_qs), "x");
        QVERIFY(failure.has_value());
        QVERIFY(!failure->isEmpty());
        QVERIFY(QFileInfo(dir.filePath(u"folder"_qs)).isDir());

        // A disk that fills half way: the system's reason, the old text kept.
        {
            // The 20000 bytes written are twice the limit of 10000, so the write cannot complete.
            // The block ends the limit object's life before the file is read again.
            const FileSizeLimit full(10000);
            QCOMPARE(Editor_WriteFile(path, QByteArray(20000, 'z')), std::optional<QString>(u"File too large"_qs));
        }
        // A new QFile opens whatever the path names now; the earlier one was opened before the
        // failed write and could still show an old file.
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("second"));
    }
};

TW_TEST_APPLESS_MAIN(TstEditorTextBytes)
#include "tst_editor_text_bytes.moc"
