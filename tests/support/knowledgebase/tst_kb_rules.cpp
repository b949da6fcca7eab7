/*
 * Checks the pure text functions that turn the service's replies into rows, flags, kinds and
 * pages, with no window and no network. The tests come in pairs: a function ending in _data fills
 * a table, and QtTest calls its partner once for each row, where QFETCH reads the columns by name.
 * List bodies are split into rows, the language and kind values found there go through two
 * lookups, and article bodies are decoded from Base64. No state is shared, so rows can be added or
 * moved freely.
 */
#include "support/knowledgebase/knowledge_base_reply.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

using Rows = QList<QStringList>;

// Flattens the row structs into string lists so that one QCOMPARE covers a whole reply. The order
// id, language, title, kind must match the expected literals below.
Rows asRows(const QList<KnowledgeBaseRow>& rows)
{
    Rows out;
    for (const KnowledgeBaseRow& r : rows)
        out << QStringList{r.id, r.language, r.title, r.kind};
    return out;
}

// Encodes the UTF-8 bytes, not the QString's own UTF-16. Base64 output is plain ASCII, so reading
// it back as Latin-1 loses nothing.
QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

class TestKbRules : public QObject {
    Q_OBJECT

private slots:
    // Each piece between line feeds is a row of id, language, title and
    // kind; a field the line lacks reads as empty.
    void listBodiesBecomeRows_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Rows>("rows");
        // The second field is skipped: "12", "x", "0", "How to connect", "1" must come out as 12,
        // 0, How to connect, 1, with no trace of the x.
        QTest::newRow("two articles") << u"12\tx\t0\tHow to connect\t1\n13\ty\t3\tWie geht das?\t2"_qs
                                      << Rows{{u"12"_qs, u"0"_qs, u"How to connect"_qs, u"1"_qs},
                                              {u"13"_qs, u"3"_qs, u"Wie geht das?"_qs, u"2"_qs}};
        QTest::newRow("a trailing line feed adds an empty row")
            << u"12\tx\t0\tA\t0\n"_qs << Rows{{u"12"_qs, u"0"_qs, u"A"_qs, u"0"_qs}, {{}, {}, {}, {}}};
        QTest::newRow("a blank line in the middle")
            << u"1\t\t0\tA\t0\n\n2\t\t1\tB\t0"_qs
            << Rows{{u"1"_qs, u"0"_qs, u"A"_qs, u"0"_qs}, {{}, {}, {}, {}}, {u"2"_qs, u"1"_qs, u"B"_qs, u"0"_qs}};
        QTest::newRow("no TAB: the line is the id") << u"just words"_qs << Rows{{u"just words"_qs, {}, {}, {}}};
        // Only the line feed separates rows, so the first kind is "1\r". The row "1 and CR"
        // further down shows that such a kind counts as None.
        QTest::newRow("CR LF keeps the CR in the last field")
            << u"5\t\t2\tT\t1\r\n6\t\t2\tU\t1"_qs
            << Rows{{u"5"_qs, u"2"_qs, u"T"_qs, u"1\r"_qs}, {u"6"_qs, u"2"_qs, u"U"_qs, u"1"_qs}};
        QTest::newRow("fields 6 and later are not read")
            << u"9\t\t4\tT\t2\textra\tmore"_qs << Rows{{u"9"_qs, u"4"_qs, u"T"_qs, u"2"_qs}};
        QTest::newRow("three fields") << u"9\t\t4"_qs << Rows{{u"9"_qs, u"4"_qs, {}, {}}};
        QTest::newRow("UTF-8 title as text") << u"3\t\t2\tL'\u00e9t\u00e9 \u2713 <b>x</b>\t0"_qs
                                             << Rows{{u"3"_qs, u"2"_qs, u"L'\u00e9t\u00e9 \u2713 <b>x</b>"_qs, u"0"_qs}};
        QTest::newRow("an empty body adds no row") << QString() << Rows{};
    }
    void listBodiesBecomeRows()
    {
        QFETCH(QString, body);
        QFETCH(Rows, rows);
        QCOMPARE(asRows(KnowledgeBase_ReadList(body)), rows);
    }

    // One value goes through both lookups, which are independent: "0" has a flag but no kind,
    // while "1" has a flag and means Screenshot.
    void languagesAndKinds_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << u"0"_qs << u"\U0001F1FA\U0001F1F8"_qs << int(KnowledgeBaseKind::None);
        QTest::newRow("1") << u"1"_qs << u"\U0001F1EA\U0001F1F8"_qs << int(KnowledgeBaseKind::Screenshot);
        QTest::newRow("2") << u"2"_qs << u"\U0001F1EB\U0001F1F7"_qs << int(KnowledgeBaseKind::Video);
        QTest::newRow("3") << u"3"_qs << u"\U0001F1E9\U0001F1EA"_qs << int(KnowledgeBaseKind::None);
        QTest::newRow("4") << u"4"_qs << u"\U0001F1EE\U0001F1F9"_qs << int(KnowledgeBaseKind::None);
        QTest::newRow("5") << u"5"_qs << QString() << int(KnowledgeBaseKind::None);
        QTest::newRow("en") << u"en"_qs << QString() << int(KnowledgeBaseKind::None);
        // Values are matched exactly, without trimming; a blank in front or a CR behind makes them
        // unknown to both lookups.
        QTest::newRow("leading blank") << u" 0"_qs << QString() << int(KnowledgeBaseKind::None);
        QTest::newRow("1 and CR") << u"1\r"_qs << QString() << int(KnowledgeBaseKind::None);
        QTest::newRow("empty") << QString() << QString() << int(KnowledgeBaseKind::None);
    }
    void languagesAndKinds()
    {
        QFETCH(QString, value);
        QFETCH(QString, flag);
        QFETCH(int, kind);
        QCOMPARE(KnowledgeBase_Flag(value), flag);
        // A flag is two regional indicator symbols of four UTF-8 bytes each, hence 8. Values
        // without a flag skip this check.
        if (!flag.isEmpty())
            QCOMPARE(flag.toUtf8().size(), 8);
        QCOMPARE(int(KnowledgeBase_KindOf(value)), kind);
    }

    // Field 5, from the fourth TAB to the fifth or the end, Base64 of UTF-8.
    void articleBodiesBecomePages_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("page");
        const QString html = u"<p>Caf\u00e9 \u2713</p>"_qs;
        QTest::newRow("field 5 last") << u"1\ta\tb\tc\t"_qs + base64(html) << html;
        QTest::newRow("before a sixth TAB") << u"1\ta\tb\tc\t"_qs + base64(html) + u"\tnot this"_qs << html;
        // Unlike in a list, a line end after the last field does no harm here.
        QTest::newRow("closing line end") << u"1\ta\tb\tc\t"_qs + base64(html) + u"\r\n"_qs << html;
        QTest::newRow("missing") << u"1\ta\tb\tc"_qs << QString();
        QTest::newRow("empty body") << QString() << QString();
        QTest::newRow("not Base64") << u"1\ta\tb\tc\t<p>plain</p>"_qs << QString();
        // Four characters would make a full Base64 group, so it is the characters and not the
        // length that must be refused.
        QTest::newRow("not Latin-1") << u"1\ta\tb\tc\t\u2713\u2713\u2713\u2713"_qs << QString();
        // Neighbouring TABs enclose empty fields that still count, so the text after the fourth
        // TAB remains field 5.
        QTest::newRow("UTF-8 of a flag") << u"1\t\t\t\t"_qs + base64(u"\U0001F1E9\U0001F1EA"_qs)
                                         << u"\U0001F1E9\U0001F1EA"_qs;
    }
    void articleBodiesBecomePages()
    {
        QFETCH(QString, body);
        QFETCH(QString, page);
        QCOMPARE(KnowledgeBase_ReadArticle(body), page);
    }
};

TW_TEST_GUILESS_MAIN(TestKbRules)
#include "tst_kb_rules.moc"
