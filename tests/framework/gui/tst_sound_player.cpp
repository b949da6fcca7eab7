#include "framework/gui/sound_player.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "support/recording_host.h"
#include "support/test_main.h"

namespace {

class NamedModule final : public tw::SoundModule {
public:
    explicit NamedModule(QString file) : file_(std::move(file)) {}
    QString File() const override { return file_; }

private:
    QString file_;
};

// Whether a library whose file name holds name is mapped into this process.
bool mapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

// A tenth of a second of silence: 8 kHz, mono, 8 bits.
QByteArray silentWave()
{
    const quint32 samples = 800;
    QByteArray wave;
    const auto add32 = [&wave](quint32 v) { v = qToLittleEndian(v); wave.append(reinterpret_cast<const char*>(&v), 4); };
    const auto add16 = [&wave](quint16 v) { v = qToLittleEndian(v); wave.append(reinterpret_cast<const char*>(&v), 2); };
    wave.append("RIFF");
    add32(36 + samples);
    wave.append("WAVEfmt ");
    add32(16);
    add16(1);
    add16(1);
    add32(8000);
    add32(8000);
    add16(1);
    add16(8);
    wave.append("data");
    add32(samples);
    wave.append(QByteArray(samples, char(0x80)));
    return wave;
}

} // namespace

// The sound player loads Qt Multimedia only with the first sound it plays,
// through the program's sound module; a module it cannot load is told once.
// A process that played a sound still ends (a hang at exit is this test's
// time-out).
class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    // Before anything is played, nothing of the audio system is mapped.
    void aModuleThatCannotBeLoadedIsToldOnce()
    {
        QVERIFY(!mapped(u"libQt6Multimedia"_qs));
        QTemporaryDir nothing;
        NamedModule missing(nothing.filePath(u"tarnwell-sound.so"_qs));
        const tw::ScopedService<tw::SoundModule> useModule(missing);
        twtest::RecordingHost host;
        tw::SoundPlayer::Production().PlayFile(nothing.filePath(u"chime.wav"_qs));
        tw::SoundPlayer::Production().PlayFile(nothing.filePath(u"chime.wav"_qs));
        QCOMPARE(host.logged.size(), 1);
        QVERIFY2(host.logged.constFirst().startsWith(
                     u"[SoundPlayer] PlayFile (method) The sound module could not be loaded: "_qs),
                 qPrintable(host.logged.constFirst()));
        QVERIFY2(host.logged.constFirst().contains(missing.File()), qPrintable(host.logged.constFirst()));
        QVERIFY(!mapped(u"libQt6Multimedia"_qs));
    }

    void theModuleIsLoadedWithTheFirstSound()
    {
        QVERIFY(!mapped(u"tarnwell-sound"_qs));
        QTemporaryDir folder;
        const QString wave = folder.filePath(u"chime.wav"_qs);
        QFile file(wave);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(silentWave()), silentWave().size());
        file.close();
        twtest::RecordingHost host;
        tw::SoundPlayer::Production().PlayFile(wave);
        QCOMPARE(host.logged, QStringList());
        QVERIFY(mapped(u"tarnwell-sound"_qs));
        QVERIFY(mapped(u"libQt6Multimedia"_qs));
        // The process then ends with the sound likely still playing: nothing
        // tells when it starts, so a short pause gives it the chance.
        QTest::qWait(200);
    }
};

TW_TEST_MAIN_WITH(TestSoundPlayer, QApplication)

#include "tst_sound_player.moc"
