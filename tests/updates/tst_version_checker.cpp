/*
 * Follows the update checker from the version query through the offer, the location query, the
 * save dialog and the download to the final message and the quit, and tries the ways each step can
 * fail. A test sets the service's replies by path, scripts the dialogs in the order they must
 * come, runs the check and compares the messages shown, the requests received and the files left.
 * The running version is 1.5.3 throughout. Folder and fixture are new for each row, while the
 * service is shared, so its requests are counted from where the row began.
 */
#include "updates/update_fixture.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "support/file_size_limit.h"
#include "support/test_main.h"

namespace {

// Replies are set by path alone, while the targets the service records carry the query as well;
// that is why the tests compare longer texts than these.
const QString kVersionPath = QStringLiteral("/pads/getversion.php");
const QString kLocationPath = QStringLiteral("/pads/download.php");
const QString kInstallerPath = QStringLiteral("/files/Setup.exe");
// Expected on the version query, the location query, the download and redirects that are followed.
const QString kUserAgentSent =
    QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; AS; rv:11.0) like Gecko");

// The expected messages are written in the form describeMessage gives: title, colon, message and,
// where there is one, " | " with the explanation.
const QString kCorruptText = QStringLiteral("Error: Could not retrieve version Data. Corrupt data.");
const QString kUpToDateText = QStringLiteral("Caution: You are using the latest version of Tarnwell. | There is no "
                                             "update for Tarnwell available at this time. Please try again later.");
const QString kDoneText = QStringLiteral(
    "Warning: Download successful. Press 'Ok' to quit Tarnwell and complete the update process. | To finish the "
    "installation, exit the application, double-click on the Tarnwell disk image you just have downloaded and "
    "follow the instructions.");

// Carries no error number; the rows that expect one add " | Error #2" themselves.
const QString kCutOffText = QStringLiteral("Error: The download of the Tarnwell update was cut off before it was "
                                           "complete. Nothing was kept; please try again later.");
const QString kLengthUnknownText =
    QStringLiteral("Error: The Tarnwell update server did not tell the length of the download, so it could not be "
                   "checked whole. Nothing was kept; please try again later.");

// The explanation is the operating system's own reason, such as "File too large".
QString checkerSaveText(const QString& path, const QString& reason)
{
    return QStringLiteral("Error: The update could not be saved as \"%1\". | %2").arg(path, reason);
}

QString checkerOfferText(const QString& version)
{
    return QStringLiteral("Caution: Version %1 is now available. You are using version 1.5.3. This is a free "
                          "upgrade. Would you like to automatically download this update?")
        .arg(version);
}

// For a server that was not reached. The number is the network error's: a refused connection is 1
// in Qt and ends the text with "Error #1".
QString checkerContactText(int error)
{
    return QStringLiteral("Error: The Corvane update server could not be contacted. Please check your Internet "
                          "connection or try again later. | Error #") +
           QString::number(error);
}

// For a server that was reached but whose reply did not come whole, so the user is not told to
// look at the Internet connection.
QString checkerCutText(int error)
{
    return QStringLiteral("Error: The reply of the Corvane update server was cut off before it was complete. "
                          "Please try again later. | Error #") +
           QString::number(error);
}

// The separator appears only with an explanation, so a comparison also shows whether the
// explanation was empty.
QString describeMessage(const tw::MessageDialogRequest& r)
{
    return r.title + QStringLiteral(": ") + r.message +
           (r.explanation.isEmpty() ? QString() : QStringLiteral(" | ") + r.explanation);
}

// One text for each message in the order shown. Comparing the whole list therefore also catches a
// message too many, too few or out of turn.
QStringList describeMessages(const tw::test::ScriptedModal& modal)
{
    QStringList texts;
    for (const tw::MessageDialogRequest& r : modal.MessageDialogs())
        texts << describeMessage(r);
    return texts;
}

// Takes the requests from the given index on; with nothing new since then the list is empty.
QStringList requestTargets(const twtest::WebService& service, qsizetype from)
{
    QStringList targets;
    for (const twtest::WebRequest& r : service.requests().mid(from))
        targets << r.target;
    return targets;
}

// A file that cannot be opened gives "(missing)" instead of empty bytes, so it is not mistaken for
// an empty file.
QByteArray checkerReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestVersionChecker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
    }
    void cleanupTestCase() { service.reset(); }

    // Qt Test calls this before each row, not just once for a test function. Replacing the old
    // temporary folder also removes it from the disk.
    void init()
    {
        saveFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(saveFolder->isValid());
        fixture = std::make_unique<UpdateFixture>(*service);
        // The service keeps its requests across rows; those from this index on belong to the
        // current one.
        before = service->requests().size();
        // Good replies for the two later steps, so a test sets only what it wants different. The
        // 200000 bytes come as six pieces of 32768 and a last one of 3392. The version reply has
        // no default here, so each test sets its own.
        service->setScenario(kLocationPath, {.body = service->url(kInstallerPath)});
        service->setScenario(kInstallerPath, {.bodySize = 200000, .chunk = 32768});
    }
    void cleanup()
    {
        // Runs after each row, failed ones too. The check then makes sure no progress window is
        // left, since UpdateProgress_Open() would hand it to the next row.
        fixture.reset();
        QVERIFY(!UpdateProgress_Open());
    }

    // Every answer to the version query but a newer version ends the check
    // at once: told when asked for, silent when automatic.
    void repliesThatEndTheCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("manual");
        // An empty text means that nothing may be shown.
        QTest::addColumn<QString>("told");
        QTest::newRow("up to date, asked") << 200 << u"1.5.3"_qs << true << kUpToDateText;
        QTest::newRow("up to date, automatic") << 200 << u"1.5.3"_qs << false << QString();
        QTest::newRow("older, asked") << 200 << u"1.5.2"_qs << true << kUpToDateText;
        // A word reads as version 0.0.0, which is not newer, so the user hears "up to date" and
        // not "corrupt data".
        QTest::newRow("a word, asked") << 200 << u"abc"_qs << true << kUpToDateText;
        QTest::newRow("a page, automatic") << 200 << u"<html>2.0</html>"_qs << false << QString();
        QTest::newRow("ERROR, asked") << 200 << u"ERROR"_qs << true << kCorruptText;
        QTest::newRow("ERROR, automatic") << 200 << u"error"_qs << false << QString();
        // White space alone counts as an error reply, unlike a word that merely holds no number.
        QTest::newRow("blank, asked") << 200 << u" \n"_qs << true << kCorruptText;
        QTest::newRow("blank, automatic") << 200 << QString() << false << QString();
        QTest::newRow("404, asked") << 404 << u"1.6"_qs << true << kCorruptText;
        QTest::newRow("404, automatic") << 404 << u"1.6"_qs << false << QString();
    }
    void repliesThatEndTheCheck()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, manual);
        QFETCH(QString, told);
        service->setScenario(kVersionPath, {.status = status, .body = body});
        // An answer is scripted only where a message is due, so the silent rows run with no answer
        // waiting.
        if (!told.isEmpty())
            fixture->modal.AnswerMessageDialog(1);
        QVERIFY(fixture->check(manual));
        QCOMPARE(describeMessages(fixture->modal), told.isEmpty() ? QStringList() : QStringList{told});
        const QList<twtest::WebRequest> requests = service->requests().mid(before);
        // The check ends with its first reply: the location is not asked for.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().method, u"GET"_qs);
        QCOMPARE(requests.constFirst().target, u"/pads/getversion.php?sku=11&os=win"_qs);
        QCOMPARE(requests.constFirst().header(u"User-Agent"_qs), kUserAgentSent);
        // Icon 2 goes with the corrupt data message and 0 with the up-to-date one. Where no
        // message was shown both sides are 1, so the comparison holds for the silent rows.
        QCOMPARE(fixture->modal.MessageDialogs().isEmpty() ? 1 : fixture->modal.MessageDialogs().constFirst().icon,
                 told.isEmpty() ? 1 : (told == kCorruptText ? 2 : 0));
    }

    // A moved query is followed on the maker's https site only, a few times
    // at most; any other redirect answers nothing, whatever its page says.
    void aMovedVersionQuery_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("told");
        // How many requests the service receives, the first query included.
        QTest::addColumn<int>("asked");
        // The %1 is kept in the text and filled with the service's port by the test.
        const QString site = u"https://127.0.0.1:%1"_qs;
        const QStringList corrupt{kCorruptText};
        QTest::newRow("within the site, asked") << site + u"/pads/v2.php"_qs << true
                                                << QStringList{checkerOfferText(u"1.6"_qs)} << 2;
        // An automatic check is silent about failures, but a newer version found after the
        // redirect is offered all the same.
        QTest::newRow("within the site, automatic") << site + u"/pads/v2.php"_qs << false
                                                    << QStringList{checkerOfferText(u"1.6"_qs)} << 2;
        // Another host name is enough to refuse the redirect, even with the same port and path;
        // the single request shows it was not tried.
        QTest::newRow("another host, asked") << u"https://localhost:%1/pads/v2.php"_qs << true << corrupt << 1;
        QTest::newRow("another host, automatic") << u"https://localhost:%1/pads/v2.php"_qs << false << QStringList()
                                                 << 1;
        // A plain http target is refused here and not turned into https, though the host is the
        // right one.
        QTest::newRow("http, asked") << u"http://127.0.0.1:%1/pads/v2.php"_qs << true << corrupt << 1;
        // A relative target is refused as well, even if it would lead to the same site.
        QTest::newRow("relative, asked") << u"/pads/v2.php"_qs << true << corrupt << 1;
        // Leads back to the path that redirects, so it never settles. The first request and
        // kMaxRedirects followed ones reach the service, then the check gives up.
        QTest::newRow("round and round, asked") << site + u"/pads/getversion.php?sku=11&os=win"_qs << true << corrupt
                                                << 1 + tw::HTTPSocket::kMaxRedirects;
    }
    void aMovedVersionQuery()
    {
        QFETCH(QString, location);
        QFETCH(bool, manual);
        QFETCH(QStringList, told);
        QFETCH(int, asked);
        // The redirect's own page reads as a newer version.
        service->setScenario(kVersionPath, {.status = 302,
                                            .headers = {{u"Location"_qs, location.arg(service->port())}},
                                            .body = u"9.9.9"_qs});
        service->setScenario(u"/pads/v2.php"_qs, {.body = u"1.6"_qs});
        // Answer 0 declines the offer, so no location query is added to the count.
        if (!told.isEmpty())
            fixture->modal.AnswerMessageDialog(0);
        QVERIFY(fixture->check(manual));
        QCOMPARE(describeMessages(fixture->modal), told);
        QCOMPARE(requestTargets(*service, before).size(), asked);
        for (const twtest::WebRequest& r : service->requests().mid(before))
            QCOMPARE(r.header(u"User-Agent"_qs), kUserAgentSent);
    }

    void theManualCheckShowsTheProgressWindowWhileItWaits()
    {
        // Holds the reply back for half a second, so the window can be looked at while the query
        // is still under way.
        service->setScenario(kVersionPath, {.body = u"1.5.3"_qs, .delayMs = 500});
        fixture->modal.AnswerMessageDialog(1);
        QPointer<cVersionChecker> checker = new cVersionChecker;
        checker->Check(u"11"_qs, u"Tarnwell"_qs, true);
        // The window must exist as soon as Check returns; no events are processed in between.
        Dlg_Progress* progress = UpdateProgress_Open();
        QVERIFY(progress);
        QCOMPARE(progress->ST_Status()->Text(), u"Checking for updates..."_qs);
        // Asks whether the button would show inside its content, which does not depend on the
        // window being visible on the screen.
        QVERIFY(progress->PB_Cancel()->isVisibleTo(progress->Content()));
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
        QVERIFY(!UpdateProgress_Open());
    }

    // The offer, "What's new?" through the slot and the offer again.
    void aNewerVersionIsOffered_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::newRow("asked") << true;
        QTest::newRow("automatic") << false;
    }
    void aNewerVersionIsOffered()
    {
        QFETCH(bool, manual);
        // The patch number 10 also shows that the offer rests on numbers: as text this would count
        // as older than 1.5.3.
        service->setScenario(kVersionPath, {.body = u"1.5.10"_qs});
        QStringList opened;
        // Stands in for the history window's opener and notes the four texts it is given. The new
        // window is then handled by the scripted dialog below.
        Windows().Dlg_VersionHistory = [&](const QString& title, const QString& sku, const QString& from,
                                           const QString& to) -> tw::WindowBase* {
            opened << (QStringList{title, sku, from, to}.join(u'|'));
            return new StandInHistoryWindow;
        };
        // Three dialogs follow one another: the offer answered with 2 for "What's new?", the
        // history window, which is closed, and the offer again, declined with 0.
        fixture->modal.OnMessageDialog([](const tw::MessageDialogRequest& r) {
            // The checks sit in an inner lambda because a failing QCOMPARE returns without a
            // value, which a handler returning an int cannot do. After a failure the handler still
            // answers 2 and the script goes on.
            [&] {
                QCOMPARE(r.icon, 3);
                QCOMPARE(r.action, u"Download"_qs);
                QCOMPARE(r.cancel, u"Not yet"_qs);
                QCOMPARE(r.alternate, u"What's new?"_qs);
                QVERIFY(r.cancelVisible && r.alternateVisible);
            }();
            return 2;
        });
        fixture->modal.OnDialog<StandInHistoryWindow>([](StandInHistoryWindow& w) { w.Close(); });
        fixture->modal.AnswerMessageDialog(0);
        QVERIFY(fixture->check(manual));
        QVERIFY(fixture->modal.Consumed());
        // The slot gets the title, the sku, the running version and the offered one, in that
        // order.
        QCOMPARE(opened, QStringList{u"What's new?|11|1.5.3|1.5.10"_qs});
        QCOMPARE(describeMessages(fixture->modal),
                 (QStringList{checkerOfferText(u"1.5.10"_qs), checkerOfferText(u"1.5.10"_qs)}));
        // Looking at the history and declining send nothing to the service.
        QCOMPARE(requestTargets(*service, before), QStringList{u"/pads/getversion.php?sku=11&os=win"_qs});
    }

    void withoutAHistoryWindowTheOfferComesBack()
    {
        service->setScenario(kVersionPath, {.body = u"2.0.0.7"_qs});
        // No history window is set here, so answer 2 leads straight back to the offer, which 0
        // then declines. The offer shows the reply's text in full, although the comparison reads
        // only its first three parts.
        fixture->modal.AnswerMessageDialog(2).AnswerMessageDialog(0);
        QVERIFY(fixture->check(true));
        QCOMPARE(describeMessages(fixture->modal),
                 (QStringList{checkerOfferText(u"2.0.0.7"_qs), checkerOfferText(u"2.0.0.7"_qs)}));
    }

    void cancelWhileWaitingDropsTheReply_data()
    {
        QTest::addColumn<QString>("waitingFor");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("a slow version reply") << kVersionPath << 1000;
        // Longer than the request's own time-out: only the cancel can end it in time.
        QTest::newRow("a stalled version reply") << kVersionPath << 100000;
        // After Download, before the save dialog.
        QTest::newRow("a stalled location reply") << kLocationPath << 100000;
    }
    // Cancel ends the check at once: the window goes, the request with it,
    // and nothing more is said.
    void cancelWhileWaitingDropsTheReply()
    {
        QFETCH(QString, waitingFor);
        QFETCH(int, delayMs);
        // The location row has to get past the offer first: its version reply comes at once,
        // answer 1 takes "Download", and only the next reply stalls.
        const bool location = waitingFor == kLocationPath;
        service->setScenario(kVersionPath, {.body = u"1.6"_qs, .delayMs = location ? 0 : delayMs});
        if (location) {
            service->setScenario(kLocationPath, {.body = service->url(kInstallerPath), .delayMs = delayMs});
            fixture->modal.AnswerMessageDialog(1);
        }
        QPointer<cVersionChecker> checker = new cVersionChecker;
        // The location row is an automatic check, so it also shows that a window with Cancel opens
        // after "Download" there. The other rows are asked for and have the window from the start.
        checker->Check(u"11"_qs, u"Tarnwell"_qs, !location);
        // Waits until the service has the awaited request, the second for the location row and the
        // first otherwise. Cancel then meets a request that is really under way.
        QVERIFY(twtest::WaitUntil(
            [&] { return UpdateProgress_Open() && requestTargets(*service, before).size() == (location ? 2 : 1); },
            kUpdateWaitMs));
        UpdateProgress_Open()->PB_Cancel()->Push();
        // The window is gone when the push returns, whereas the checker may need the event loop to
        // go away, hence the wait after it.
        QVERIFY(!UpdateProgress_Open());
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
        QVERIFY(fixture->modal.Consumed());
        // At most the offer was shown: cancelling adds no message, not even a failure.
        QCOMPARE(describeMessages(fixture->modal),
                 location ? QStringList{checkerOfferText(u"1.6"_qs)} : QStringList());
    }

    void aLocationThatIsNoWebAddress_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("manual");
        QTest::newRow("ftp, asked") << u"ftp://127.0.0.1/files/Setup.exe"_qs << true;
        // The service would answer this path, but it is no full web address. The check is
        // automatic, and the failure is told all the same because the user has chosen "Download".
        QTest::newRow("bare path, automatic") << u"/files/Setup.exe"_qs << false;
    }
    void aLocationThatIsNoWebAddress()
    {
        QFETCH(QString, location);
        QFETCH(bool, manual);
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        service->setScenario(kLocationPath, {.body = location});
        // The first 1 takes "Download", the second closes the failure message.
        fixture->modal.AnswerMessageDialog(1).AnswerMessageDialog(1);
        QVERIFY(fixture->check(manual));
        QCOMPARE(describeMessages(fixture->modal), (QStringList{checkerOfferText(u"1.6"_qs), kCorruptText}));
        // Two requests and no third: the address is judged before anything is fetched from it or a
        // save dialog opens.
        QCOMPARE(requestTargets(*service, before), (QStringList{u"/pads/getversion.php?sku=11&os=win"_qs,
                                                                u"/pads/download.php?sku=11&lang=US&os=win"_qs}));
        QCOMPARE(service->requests().constLast().header(u"User-Agent"_qs), kUserAgentSent);
    }

    // On the desktop, or in the home folder where there is no desktop folder.
    void theSaveDialogOpensOnTheDesktopAndItsCancelEndsTheCheck_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("a desktop") << true;
        QTest::newRow("no desktop") << false;
    }
    void theSaveDialogOpensOnTheDesktopAndItsCancelEndsTheCheck()
    {
        QFETCH(bool, desktop);
        const QString desktopPath = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Each row brings the folder into the state it needs, so the result does not depend on
        // which row ran before.
        if (desktop)
            QVERIFY(QDir().mkpath(desktopPath));
        else
            QVERIFY(QDir(desktopPath).removeRecursively());
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // Keeps a copy of the request, so that it can be examined after the dialog has closed and
        // the checker is gone.
        tw::FileDialogRequest asked;
        QPointer<cVersionChecker> checker = new cVersionChecker;
        bool aliveInsideTheDialog = false;
        fixture->modal.AnswerMessageDialog(1).OnFileDialog([&](const tw::FileDialogRequest& r) {
            asked = r;
            // A real dialog runs a loop of its own, deferred deletes included.
            tw::test::settle();
            // Only noted here and verified after the check: QVERIFY cannot leave a lambda that
            // returns a value. It shows the checker does not count as finished while its dialog is
            // open.
            aliveInsideTheDialog = !checker.isNull();
            [&] {
                const Dlg_Progress* progress = UpdateProgress_Open();
                QVERIFY(progress);
                QCOMPARE(progress->Title(), u"Tarnwell Update"_qs);
                QCOMPARE(progress->ST_Status()->Text(), u"Downloading new version..."_qs);
            }();
            // No file chosen, which is how the dialog's Cancel is given.
            return std::nullopt;
        });
        checker->Check(u"11"_qs, u"Tarnwell"_qs, false);
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
        QVERIFY(aliveInsideTheDialog);
        QCOMPARE(int(asked.kind), int(tw::FileDialogRequest::Kind::Save));
        QCOMPARE(asked.title, u"Save"_qs);
        QCOMPARE(asked.prompt, u"Save As..."_qs);
        QVERIFY(asked.filter.isEmpty());
        // The suggested name is the last part of the address in the location reply.
        QCOMPARE(asked.name, u"Setup.exe"_qs);
        QCOMPARE(asked.initial.NativePath(), desktop ? desktopPath : QDir::homePath());
        QCOMPARE(describeMessages(fixture->modal), QStringList{checkerOfferText(u"1.6"_qs)});
        // Version and location only: the installer is not requested before a place for it is
        // chosen.
        QCOMPARE(requestTargets(*service, before).size(), 2);
    }

    // The installer saved whole, told, shown in its folder, then the quit.
    void theInstallerIsSavedWhole_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("location");
        QTest::newRow("Content-Length") << true << u"https://127.0.0.1:%1/files/Setup.exe"_qs;
        // The reply announces no length but marks its own end in chunks, so it can still be known
        // to be whole. That sets it apart from a reply that ends with its connection.
        QTest::newRow("no length") << false << u"https://127.0.0.1:%1/files/Setup.exe"_qs;
        // The address is turned into https before it is fetched, so it reaches the same service as
        // the other rows.
        QTest::newRow("http:// fetched over https") << true << u"http://127.0.0.1:%1/files/Setup.exe"_qs;
    }
    void theInstallerIsSavedWhole()
    {
        QFETCH(bool, announced);
        QFETCH(QString, location);
        const qint64 size = 300000;
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        service->setScenario(kLocationPath, {.body = location.arg(service->port())});
        service->setScenario(kInstallerPath, {.bodySize = size, .chunk = 20000, .noLength = !announced});
        const QString target = saveFolder->filePath(u"Setup.exe"_qs);
        QFile::remove(target);
        // The -1 stays if the message never comes, which keeps a missing message from passing as a
        // right value.
        int quitsAtNote = -1;
        qint64 sizeAtNote = -1;
        fixture->modal.AnswerMessageDialog(1)
            .OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); })
            .OnMessageDialog([&](const tw::MessageDialogRequest&) {
                // Notes the state while the message is open. The file must already have its full
                // 300000 bytes, and the quit must not have been asked for before the user answers.
                quitsAtNote = fixture->quit.quits;
                sizeAtNote = QFileInfo(target).size();
                return 1;
            });
        QVERIFY(fixture->check(true));
        QVERIFY(fixture->modal.Consumed());
        // Compares the contents and not just the size, so pieces lost, doubled or out of order
        // would show.
        QCOMPARE(checkerReadFile(target), twtest::WebService::pattern(size));
        QCOMPARE(describeMessages(fixture->modal), (QStringList{checkerOfferText(u"1.6"_qs), kDoneText}));
        QCOMPARE(sizeAtNote, size);
        QCOMPARE(quitsAtNote, 0);
        // The launcher is given the folder and not the installer, which is therefore not started.
        QCOMPARE(fixture->launcher.files, QStringList{saveFolder->path()});
        QCOMPARE(fixture->quit.quits, 1);
        // The whole sequence of a successful update: version, location, installer, each asked for
        // once.
        QCOMPARE(requestTargets(*service, before),
                 (QStringList{u"/pads/getversion.php?sku=11&os=win"_qs, u"/pads/download.php?sku=11&lang=US&os=win"_qs,
                              kInstallerPath}));
        for (const twtest::WebRequest& r : service->requests().mid(before))
            QCOMPARE(r.header(u"User-Agent"_qs), kUserAgentSent);
    }

    // Nothing is kept of a download that did not end whole, nor of one whose
    // end cannot be told from a cut; an older file of the name stays as it
    // was, and the reason is told.
    void anUnfinishedDownloadKeepsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<twtest::WebScenario>("installer");
        QTest::addColumn<QString>("told");
        QTest::newRow("Cancel") << u"cancel"_qs
                                << twtest::WebScenario{.bodySize = 400000, .chunk = 4000, .pauseMs = 20} << QString();
        // The next bytes would come after the request's own time-out.
        QTest::newRow("Cancel, stalled") << u"cancel"_qs
                                         << twtest::WebScenario{.bodySize = 400000, .chunk = 4000, .pauseMs = 100000}
                                         << QString();
        // The length was announced, so after 100000 of 400000 bytes the reply is known to be cut.
        QTest::newRow("cut off") << u"cut"_qs
                                 << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .cutAfter = 100000}
                                 << kCutOffText + u" | Error #2"_qs;
        // No length is announced, but the mark that ends a chunked reply is missing, so the cut is
        // noticed just the same.
        QTest::newRow("chunks cut off")
            << u"cut"_qs << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .noLength = true, .cutAfter = 100000}
            << kCutOffText + u" | Error #2"_qs;
        // With neither a length nor an end mark, a cut looks like a proper end. This row and the
        // next therefore expect the same message, though only this one is cut.
        QTest::newRow("no length, cut off")
            << u"cut"_qs
            << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .closeDelimited = true, .cutAfter = 100000}
            << kLengthUnknownText;
        QTest::newRow("no length, to its end")
            << u"whole"_qs << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .closeDelimited = true}
            << kLengthUnknownText;
        // The file has already been chosen when the error status comes, so this row too must leave
        // the older file alone.
        QTest::newRow("error reply") << u"404"_qs << twtest::WebScenario{.status = 404, .body = u"gone"_qs}
                                     << kCorruptText;
    }
    void anUnfinishedDownloadKeepsNothing()
    {
        QFETCH(QString, how);
        QFETCH(twtest::WebScenario, installer);
        QFETCH(QString, told);
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        service->setScenario(kInstallerPath, installer);
        const QString target = saveFolder->filePath(u"Older.exe"_qs);
        {
            // The block closes the file, and so writes it out, before the check starts.
            QFile older(target);
            QVERIFY(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
            older.write("the older installer");
        }
        fixture->modal.AnswerMessageDialog(1).OnFileDialog(
            [&](const tw::FileDialogRequest&) { return tw::FolderItem(target); });
        // A cancelled download shows no message, so an answer scripted for one would be left over
        // and fail the Consumed() check.
        if (how != u"cancel")
            fixture->modal.AnswerMessageDialog(1);
        QPointer<cVersionChecker> checker = new cVersionChecker;
        checker->Check(u"11"_qs, u"Tarnwell"_qs, false);
        if (how == u"cancel") {
            // A value above 0 means that bytes have arrived, so Cancel interrupts a running
            // download and not just a request.
            QVERIFY(twtest::WaitUntil(
                [&] { return UpdateProgress_Open() && UpdateProgress_Open()->ProgressBar1()->Value() > 0; },
                kUpdateWaitMs));
            UpdateProgress_Open()->PB_Cancel()->Push();
            QVERIFY(!UpdateProgress_Open());
        }
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(checkerReadFile(target), QByteArray("the older installer"));
        // Hidden files are listed too, so a partial file left under another name would be found.
        QCOMPARE(QDir(saveFolder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Older.exe"_qs});
        QCOMPARE(fixture->quit.quits, 0);
        QVERIFY(fixture->launcher.files.isEmpty());
        const QStringList shown = describeMessages(fixture->modal);
        // The offer always comes first; what follows it is the outcome, or nothing after a cancel.
        QCOMPARE(shown.constFirst(), checkerOfferText(u"1.6"_qs));
        QCOMPARE(shown.mid(1), told.isEmpty() ? QStringList() : QStringList{told});
        if (!told.isEmpty())
            QCOMPARE(fixture->modal.MessageDialogs().constLast().icon, 2);
    }

    void aWriteThatFailsIsTold_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("pauseMs");
        // Reads smaller than a file's write buffer and larger ones fail
        // through different paths of the file.
        QTest::newRow("small reads") << 3000 << 20;
        QTest::newRow("large reads") << 50000 << 0;
    }

    // A file that cannot be written to its end is told with the system's
    // reason and where; nothing of it is kept.
    void aWriteThatFailsIsTold()
    {
        QFETCH(int, chunk);
        QFETCH(int, pauseMs);
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // In pieces of 3000, 21 make 63000 bytes and the 22nd passes the limit of 65536 set below;
        // in pieces of 50000 the second one does.
        service->setScenario(kInstallerPath, {.bodySize = 400000, .chunk = chunk, .pauseMs = pauseMs});
        const QString target = saveFolder->filePath(u"Setup.exe"_qs);
        fixture->modal.AnswerMessageDialog(1)
            .OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); })
            .AnswerMessageDialog(1);
        {
            // A file may grow to 64 KiB here, as on a disk that is full.
            const FileSizeLimit full(64 * 1024);
            // The check runs inside the block and the limit ends with it, so it does not hold for
            // the files of later tests.
            QVERIFY(fixture->check(false));
        }
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(describeMessages(fixture->modal).constLast(), checkerSaveText(target, u"File too large"_qs));
        // Neither the target nor a partial file under another name may remain, hidden ones
        // included.
        QCOMPARE(QDir(saveFolder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(fixture->quit.quits, 0);
    }

    // A file that cannot be written ends the check before the download, told.
    void anUnwritableFileIsTold()
    {
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // The folder is not made, so the file fails to open, not to be written to.
        const QString target = saveFolder->filePath(u"missing/Setup.exe"_qs);
        fixture->modal.AnswerMessageDialog(1)
            .OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); })
            .AnswerMessageDialog(1);
        QVERIFY(fixture->check(false));
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(describeMessages(fixture->modal).constLast(), checkerSaveText(target, u"No such file or directory"_qs));
        // The second request is the location query. The file is tried before the installer is
        // asked for, so no download is begun in vain.
        QCOMPARE(requestTargets(*service, before).size(), 2);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(fixture->quit.quits, 0);
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("followed");
        QTest::newRow("absolute") << u"https://127.0.0.1:%1/files/mirror/Setup.exe"_qs << u"moved"_qs << true;
        // The spaces around the address are trimmed and http becomes https, so it leads to the
        // same place as the row above. A version query's redirect to http is refused instead.
        QTest::newRow("absolute over http") << u" http://127.0.0.1:%1/files/mirror/Setup.exe "_qs << QString()
                                            << true;
        // A relative "Location" is not followed itself; the link in the page is used in its place.
        QTest::newRow("relative with a link in the body")
            << u"/files/mirror/Setup.exe"_qs
            << u"<HTML><BODY>See <A HREF=\"https://127.0.0.1:%1/files/mirror/Setup.exe\">here</A></BODY></HTML>"_qs
            << true;
        // A "Location" that is no well-formed address names none: the page's link is taken.
        QTest::newRow("not well formed, with a link in the body")
            << u"https://127.0.0.1:%1/files/mirror/Set up.exe"_qs
            << u"<BODY><A HREF=\"https://127.0.0.1:%1/files/mirror/Setup.exe\">here</A></BODY>"_qs << true;
        // A relative "Location" and a page without a link leave nowhere to go, so the redirect is
        // an error reply.
        QTest::newRow("neither") << u"/files/mirror/Setup.exe"_qs << u"<BODY>moved</BODY>"_qs << false;
        QTest::newRow("another host") << u"https://localhost:%1/files/mirror/Setup.exe"_qs << u"moved"_qs << false;
        // The link in the page is held to the same host as a "Location" is.
        QTest::newRow("a link to another host")
            << u"/files/mirror/Setup.exe"_qs
            << u"<BODY><A HREF=\"https://localhost:%1/files/mirror/Setup.exe\">here</A></BODY>"_qs << false;
    }
    void redirects()
    {
        QFETCH(QString, location);
        QFETCH(QString, body);
        QFETCH(bool, followed);
        const QString port = QString::number(service->port());
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // The port is filled in only where there is a %1, because QString::arg prints a warning
        // for a text without a place for its argument.
        service->setScenario(kInstallerPath, {.status = 302,
                                              .headers = {{u"Location"_qs, location.contains(u"%1") ? location.arg(port) : location}},
                                              .body = body.contains(u"%1") ? body.arg(port) : body});
        service->setScenario(u"/files/mirror/Setup.exe"_qs, {.bodySize = 50000, .chunk = 10000});
        const QString target = saveFolder->filePath(u"Redirected.exe"_qs);
        QFile::remove(target);
        fixture->modal.AnswerMessageDialog(1)
            .OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); })
            .AnswerMessageDialog(1);
        QVERIFY(fixture->check(true));
        QVERIFY(fixture->modal.Consumed());
        const QStringList targets = requestTargets(*service, before);
        if (followed) {
            QCOMPARE(checkerReadFile(target), twtest::WebService::pattern(50000));
            // The first two requests are the version and location queries. After them come the
            // address given and the one it was moved to.
            QCOMPARE(targets.mid(2), (QStringList{kInstallerPath, u"/files/mirror/Setup.exe"_qs}));
            QCOMPARE(describeMessages(fixture->modal).constLast(), kDoneText);
            QCOMPARE(fixture->quit.quits, 1);
        } else {
            // The target had been chosen by then, yet a refused redirect leaves no file under its
            // name.
            QVERIFY(!QFile::exists(target));
            QCOMPARE(targets.mid(2), QStringList{kInstallerPath});
            QCOMPARE(describeMessages(fixture->modal).constLast(), kCorruptText);
            QCOMPARE(fixture->quit.quits, 0);
        }
    }

    void theEleventhRedirectIsRefused()
    {
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // The installer's address redirects to itself, so only the limit can end the round.
        service->setScenario(kInstallerPath, {.status = 301,
                                              .headers = {{u"Location"_qs, service->url(kInstallerPath)}},
                                              .body = u"again"_qs});
        const QString target = saveFolder->filePath(u"Loop.exe"_qs);
        fixture->modal.AnswerMessageDialog(1)
            .OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); })
            .AnswerMessageDialog(1);
        QVERIFY(fixture->check(true));
        // Eleven requests are the first one and ten followed redirects; the redirect in the
        // eleventh reply is not followed.
        QCOMPARE(requestTargets(*service, before).mid(2), QStringList(11, kInstallerPath));
        QCOMPARE(describeMessages(fixture->modal).constLast(), kCorruptText);
        QVERIFY(!QFile::exists(target));
    }

    // After "Download" an error reply is told, automatic check or not.
    void errorRepliesAfterDownloadAreTold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("location query") << kLocationPath;
        QTest::newRow("installer") << kInstallerPath;
    }
    void errorRepliesAfterDownloadAreTold()
    {
        QFETCH(QString, path);
        service->setScenario(kVersionPath, {.body = u"1.6"_qs});
        // Replaces one of the good replies set in init; the other step keeps its own and works.
        service->setScenario(path, {.status = 500, .body = u"failure"_qs});
        const QString target = saveFolder->filePath(u"Failed.exe"_qs);
        fixture->modal.AnswerMessageDialog(1);
        // A failed location query ends the check before the save dialog, so that dialog is
        // scripted only for the installer row.
        if (path == kInstallerPath)
            fixture->modal.OnFileDialog([&](const tw::FileDialogRequest&) { return tw::FolderItem(target); });
        fixture->modal.AnswerMessageDialog(1);
        QVERIFY(fixture->check(false));
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(describeMessages(fixture->modal).constLast(), kCorruptText);
        QVERIFY(!QFile::exists(target));
    }

    // A version reply that ends only where its connection closes may have
    // been cut anywhere: it answers nothing, told as a cut reply is. The
    // server was reached: its reply was cut off, not out of reach.
    void aVersionReplyOfUnknownLengthIsNoAnswer_data()
    {
        QTest::addColumn<twtest::WebScenario>("reply");
        QTest::addColumn<bool>("manual");
        // What arrives is "1", a readable version that would pass as 1.0.0 and be told as up to
        // date. Without a length nothing shows that a digit is missing, so the reply must not be
        // used.
        QTest::newRow("\"10\" cut after its \"1\", asked")
            << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true, .cutAfter = 1} << true;
        // The length says three bytes and one arrives, so here the cut itself is seen.
        QTest::newRow("\"1.6\" of a told length cut after its \"1\", asked")
            << twtest::WebScenario{.body = u"1.6"_qs, .cutAfter = 1} << true;
        QTest::newRow("closed before a reply, asked")
            << twtest::WebScenario{.body = u"1.6"_qs, .cutAfter = 0} << true;
        // Nothing is missing here and 1.6 is newer, yet no offer is made, because the end cannot
        // be told from a cut. Being automatic, the check stays silent.
        QTest::newRow("\"1.6\" whole, automatic") << twtest::WebScenario{.body = u"1.6"_qs, .closeDelimited = true}
                                                 << false;
    }
    void aVersionReplyOfUnknownLengthIsNoAnswer()
    {
        QFETCH(twtest::WebScenario, reply);
        QFETCH(bool, manual);
        service->setScenario(kVersionPath, reply);
        if (manual)
            fixture->modal.AnswerMessageDialog(1);
        QVERIFY(fixture->check(manual));
        QCOMPARE(describeMessages(fixture->modal),
                 manual ? QStringList{checkerCutText(tw::HTTPSocket::kCutOff)} : QStringList());
        // The query is not repeated after a cut reply.
        QCOMPARE(requestTargets(*service, before).size(), 1);
    }

    // A failure's number follows " #"; a quiet check stays quiet before "Download".
    void aRefusedConnectionTellsItsNumber_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::newRow("asked") << true;
        QTest::newRow("automatic") << false;
    }
    void aRefusedConnectionTellsItsNumber()
    {
        QFETCH(bool, manual);
        QTcpServer closed;
        // Listening without naming a port lets the system pick a free one. Once closed again, that
        // port has no listener and a connection to it is refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const int port = closed.serverPort();
        closed.close();
        // Declared before the scoped use, so the site is still there when the use ends.
        StandInMakerSite nowhere(port);
        const tw::ScopedService<MakerSite> use(nowhere);
        if (manual)
            fixture->modal.AnswerMessageDialog(1);
        QVERIFY(fixture->check(manual));
        // The expected number is taken from Qt's own constant and not written out.
        QCOMPARE(describeMessages(fixture->modal),
                 manual ? QStringList{checkerContactText(int(QNetworkReply::ConnectionRefusedError))} : QStringList());
        if (manual)
            QCOMPARE(fixture->modal.MessageDialogs().constFirst().icon, 2);
    }

private:
    std::unique_ptr<twtest::WebService> service;
    // Built with a reference to the service, so it has to go first: cleanup() resets it after each
    // row, and the service is reset only at the end of the run.
    std::unique_ptr<UpdateFixture> fixture;
    // Outlives the fixture within a row, so no file chosen in a dialog loses its folder while a
    // check may still use it.
    std::unique_ptr<QTemporaryDir> saveFolder;
    qsizetype before = 0;
};

TW_TEST_MAIN(TestVersionChecker)
#include "tst_version_checker.moc"
