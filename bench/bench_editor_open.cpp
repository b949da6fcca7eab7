// Prints how long an editor window takes from the editor factory to its first
// painted text, for 10 MB files (UTF-8 .txt, .html, Latin-1 .txt), beside
// reading the copy and decoding it alone in the same round, three rounds,
// each printed. The syntax editor is the program's path and has the mark
// (under 1 s); the plain field's is printed after it.
//
//   bench_editor_open [syntax|plain]
#include "bench_environment.h"

#include "app/file_types.h"
#include "app/preferences_format.h"
#include "common/text_decoding.h"
#include "editor/dlg_edit.h"
#include "mainwindow/layout/main_window_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr qint64 kBenchBytes = 10 * 1000 * 1000;
constexpr int kBenchRounds = 3;
constexpr qint64 kBenchMarkMs = 1000;

struct BenchFile {
    QString name;
    QString line;
    QStringConverter::Encoding encoding;
};

// The file of about 10 MB, line after line.
QByteArray benchBytes(const BenchFile& file)
{
    QStringEncoder encoder(file.encoding);
    const QByteArray line = encoder.encode(file.line);
    QByteArray bytes;
    bytes.reserve(kBenchBytes + line.size());
    while (bytes.size() < kBenchBytes)
        bytes += line;
    return bytes;
}

// Notes the first paint of the view that shows the text.
class BenchPaintWatch final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

qint64 benchReadAndDecode(const QString& path, qint64& readMs)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    readMs = clock.elapsed();
    clock.restart();
    const DecodedText decoded = DecodeText(bytes);
    return decoded.text.isEmpty() ? -1 : clock.elapsed();
}

// From the factory to the first paint of the shown view, the paint included.
qint64 benchOpen(Dlg_Main& owner, const QString& name, const QString& path)
{
    BenchPaintWatch watch;
    QElapsedTimer clock;
    clock.start();
    tw::WindowBase* made = Dlg_Edit_New(&owner, name, u"/bench"_qs, tw::FolderItem(path), 0);
    auto* editor = qobject_cast<Dlg_Edit*>(made);
    if (!editor)
        return -1;
    QWidget* view = App().Prefs_UseHTMLSyntaxEditor == 1 ? static_cast<QWidget*>(editor->GSE_Edit()->viewport())
                                                         : static_cast<QWidget*>(editor->ED_Text()->viewport());
    view->installEventFilter(&watch);
    editor->Show();
    QDeadlineTimer deadline(60'000);
    while (!watch.painted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const qint64 ms = watch.painted ? clock.elapsed() : -1;
    view->removeEventFilter(&watch);
    editor->SetContentsChanged(false);
    editor->Close();
    tw::test::settle();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    twbench::UseBuildTree();
    QTemporaryDir home;
    twbench::UseHome(home.path());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const bool plainOnly = args.contains(u"plain"_qs);
    const bool syntaxOnly = args.contains(u"syntax"_qs);
    FileTypeSet_Init();
    MainWindowFixture fixture;
    App().Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
    QTemporaryDir copies;
    const QList<BenchFile> files{
        {u"utf8.txt"_qs, u"Gr\u00fc\u00dfe aus K\u00f6ln \u2013 caf\u00e9 cr\u00e8me, line of text\r\n"_qs,
         QStringConverter::Utf8},
        {u"page.html"_qs, u"  <p class=\"row\"><a href=\"/item?id=42\">Item &amp; more</a></p>\r\n"_qs,
         QStringConverter::Utf8},
        {u"latin1.txt"_qs, u"caf\u00e9 na\u00efve r\u00e9sum\u00e9 \u00e0 la carte, plain line\r\n"_qs,
         QStringConverter::Latin1},
    };
    int result = 0;
    for (const qint64 syntax : {1, 0}) {
        if ((syntax == 1 && plainOnly) || (syntax == 0 && syntaxOnly))
            continue;
        App().Prefs_UseHTMLSyntaxEditor = syntax;
        out << (syntax == 1 ? "The syntax editor" : "The plain field") << ", 10 MB files:\n";
        for (const BenchFile& file : files) {
            const QString path = copies.filePath(file.name);
            QFile copy(path);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(benchBytes(file)) < kBenchBytes)
                return 1;
            copy.close();
            for (int round = 1; round <= kBenchRounds; ++round) {
                qint64 readMs = -1;
                const qint64 decodeMs = benchReadAndDecode(path, readMs);
                const qint64 openMs = benchOpen(fixture.w(), file.name, path);
                out << "  " << file.name.leftJustified(11) << " round " << round << ": factory to first paint "
                    << openMs << " ms; reference: read " << readMs << " ms, decode " << decodeMs << " ms";
                if (syntax == 1)
                    out << "; mark: under " << kBenchMarkMs << " ms, "
                        << (openMs >= 0 && openMs < kBenchMarkMs ? "met" : "NOT met");
                out << Qt::endl;
                if (openMs < 0)
                    result = 1;
            }
        }
    }
    return result;
}
