/*
 * Checks how tw::Guarded turns a failure into a log report and a default return value, which
 * exceptions it lets through, and where a report goes when no host is set. A RecordingHost, put in
 * place before each test and withdrawn after it, collects the reports the tests then read. The
 * texts of the exception kinds and the nil check of tw::Ref are tested beside that.
 */
#include "framework/core/exceptions.h"
#include "framework/core/guarded.h"
#include "framework/core/ref.h"
#include "framework/core/services.h"
#include "support/test_system_log.h"

#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

#include "support/test_main.h"

namespace {

struct Report {
    QString location, kind;
};

// Keeps the reports in the order they arrive. The other two overrides only return empty values, to
// satisfy the interface.
class RecordingHost final : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override { reports.push_back({location, kind}); }
    tw::FolderItem Folder_Temporary() const override { return {}; }
    QString Prefs_TextFile_Ext() const override { return {}; }
    QList<Report> reports;
};

// Wraps the throw in a std::function, so that different exception types fit into one data column.
template <class E>
std::function<void()> thrower()
{
    return [] { throw E(); };
}

} // namespace

class TestExceptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too. host_ lives as long as the test object, so
    // without the clear the second row of kindTexts would find two reports, not one.
    void init()
    {
        useHost_.emplace(host_);
        host_.reports.clear();
    }
    // Resetting an empty optional does nothing, so a test may withdraw the host itself.
    void cleanup() { useHost_.reset(); }

    void kindTexts_data()
    {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("kind");
        QTest::newRow("nil") << thrower<tw::NilObjectException>() << "Nil Object Exception";
        QTest::newRow("bounds") << thrower<tw::OutOfBoundsException>() << "Out of Bounds Exception";
        QTest::newRow("type") << thrower<tw::TypeMismatchException>() << "Type Mismatch Exception";
        QTest::newRow("cast") << thrower<tw::IllegalCastException>() << "Illegal cast Exception";
        QTest::newRow("stack") << thrower<tw::StackOverflowException>() << "Stack overflow Exception";
    }

    // Each of the five kinds is logged under the method's location and the
    // method returns normally.
    void kindTexts()
    {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, kind);
        bool returned = false;
        tw::Guarded(u"[Main] Prefs_Load (method)", raise);
        // Reached only if Guarded swallowed the exception; otherwise the test function would have
        // been left on the line before.
        returned = true;
        QVERIFY(returned);
        QCOMPARE(host_.reports.size(), 1);
        QCOMPARE(host_.reports[0].location, QStringLiteral("[Main] Prefs_Load (method)"));
        QCOMPARE(host_.reports[0].kind, kind);
    }

    void guardedReturnsTheDefaultAfterAFailure()
    {
        int steps = 0;
        // The return behind the throw never runs, but it gives the lambda its bool type, and with
        // it the default false. A count of one step shows that the failed body is not tried again.
        const bool b = tw::Guarded(u"[Main] File_IsaPicture (method)", [&] {
            ++steps;
            throw tw::OutOfBoundsException();
            return true;
        });
        QCOMPARE(b, false);
        QCOMPARE(steps, 1);
        // With no return statement the type would be deduced as void, so it is spelled out; the
        // default is then a null QString.
        const QString s = tw::Guarded(u"x", []() -> QString { throw tw::NilObjectException(); });
        QVERIFY(s.isNull());
        QCOMPARE(tw::Guarded(u"x", [] { return 42; }), 42);
        // One report for each of the two failures; the call that gave 42 added none.
        QVERIFY(host_.reports.size() == 2);
    }

    // Only the five kinds are the convention's; the rest reach the unhandled path.
    void otherFailuresPassThrough()
    {
        QVERIFY_THROWS_EXCEPTION(tw::ThreadAccessingUIException,
                                 tw::Guarded(u"x", thrower<tw::ThreadAccessingUIException>()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, tw::Guarded(u"x", [] { throw std::runtime_error("boom"); }));
        QVERIFY(host_.reports.isEmpty());
    }

    void otherKindTexts()
    {
        QCOMPARE(tw::ThreadAccessingUIException().Kind(), QStringLiteral("Thread Accessing UI Exception"));
        // Kind() is put together from the number and the text, unlike the fixed texts of the other
        // kinds.
        QCOMPARE(tw::IOException(QStringLiteral("Disk full"), 28).Kind(), QStringLiteral("Error #28 - Disk full"));
        QCOMPARE(QByteArray(tw::NilObjectException(QStringLiteral("no window")).what()), QByteArray("no window"));
    }

    void nilReferenceIsANilObjectFailure()
    {
        tw::Ref<QObject> ref;
        // An empty reference throws at the arrow, before objectName() is called on a null pointer.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, ref->objectName());
        auto owner = std::make_unique<QObject>();
        ref = owner.get();
        QVERIFY(!ref.IsNull());
        owner.reset();
        QVERIFY(ref.IsNull()); // a QObject reference turns nil when the object dies
    }

    void withoutAHostReportsGoToTheSystemLog()
    {
        // Withdraws the host that init() set, so Log_Exception has to take its other way out.
        useHost_.reset();
        QStringList system;
        {
            twtest::TestSystemLog systemLog([&](const QString& t) { system << t; });
            tw::Log_Exception(QStringLiteral("[A] B (method)"), QStringLiteral("Nil Object Exception"));
        }
        QCOMPARE(system, QStringList{QStringLiteral("*** EXCEPTION - [A] B (method) - Nil Object Exception")});
        QVERIFY(!tw::hasHost());
        // Asking for the host when there is none fails as a nil object, while logging still works
        // without one.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, tw::host().Folder_Temporary());
    }

private:
    RecordingHost host_;
    // Declared after host_ and so destroyed before it: the service never outlives the host it
    // refers to.
    std::optional<tw::ScopedService<tw::Host>> useHost_;
};

TW_TEST_GUILESS_MAIN(TestExceptions)
#include "tst_exceptions.moc"
