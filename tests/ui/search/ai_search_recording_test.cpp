// The voice input's parts below the dialog: the level a dBFS reading shows, the
// private folder the recording is written to, the Qt recorder on a machine without
// a microphone, and with one, what its recording holds.
#include "presentation/search/ai_search_dialog_model.h"
#include "presentation/search/qt_audio_recorder.h"
#include "presentation/search/timed_recording.h"
#include "support/await_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hortana::presentation::AiSearchDialogModel;
using hortana::presentation::QtAudioRecorder;
using hortana::presentation::TimedRecording;

TEST(AiSearchRecordingTest, LevelsRunFromSilenceAtMinus50ToFullScale)
{
    struct Case
    {
        double dbfs;
        double level;
    };
    const QList<Case> cases{
        {-50.0, 0.0}, {-80.0, 0.0}, {-std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0}, {-25.0, 0.5}, {0.0, 1.0}, {6.0, 1.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TimedRecording::levelOf(c.dbfs), c.level) << c.dbfs;
}

TEST(AiSearchRecordingTest, PeaksOfSixteenBitSamplesAreInDbfs)
{
    const auto pcm = [](std::initializer_list<qint16> samples) {
        QByteArray bytes;
        for (const qint16 s : samples)
            bytes.append(reinterpret_cast<const char *>(&s), sizeof s);
        return bytes;
    };
    EXPECT_TRUE(std::isinf(QtAudioRecorder::peakDbfs({})));
    EXPECT_TRUE(std::isinf(QtAudioRecorder::peakDbfs(pcm({0, 0, 0}))));
    EXPECT_NEAR(QtAudioRecorder::peakDbfs(pcm({100, -32768, 5})), 0.0, 1e-9);
    EXPECT_NEAR(QtAudioRecorder::peakDbfs(pcm({16384, -3})), -6.0206, 1e-3);
}

// The recording is the user's spoken wish: it never goes to the shared temporary
// folder, where other users could read it or plant a link in its place.
TEST(AiSearchRecordingTest, TheRecordingFolderIsTheUsersOwnUnderTheRuntimeFolder)
{
    QTemporaryDir runtime;
    const QString folder = TimedRecording::recordingFolder(runtime.path());
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(runtime.path()));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "owner only";

    // A folder left open by someone is closed again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(TimedRecording::recordingFolder(runtime.path()), folder);
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);

    // A link in its place is never followed.
    QTemporaryDir elsewhere;
    QTemporaryDir linked;
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(linked.path()).filePath(u"hortana-voice"_qs)));
    EXPECT_TRUE(TimedRecording::recordingFolder(linked.path()).isEmpty());
    EXPECT_TRUE(TimedRecording::recordingFolder(QString()).isEmpty()) << "no runtime folder, no recording";
}

TEST(AiSearchRecordingTest, WithoutAMicrophoneTheQtRecorderSaysNoAndFailsCleanly)
{
    if (QtAudioRecorder::inputDeviceExists())
        GTEST_SKIP() << "this machine has a microphone";
    QtAudioRecorder recorder;
    EXPECT_FALSE(recorder.hasPermission());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"wish.m4a"_qs);
    EXPECT_THROW(hortana::test::awaitTask(recorder.start(path)), std::exception);
    EXPECT_TRUE(hortana::test::awaitTask(recorder.stop()).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

namespace {

// The AAC AudioSpecificConfig of an MPEG-4 file: the two bytes of the decoder-specific
// descriptor (tag 5) inside the decoder configuration (tag 4) of the elementary-stream
// descriptor (tag 3) of its "esds" box; empty when the box is not so.
QByteArray audioSpecificConfig(const QByteArray &file)
{
    qsizetype at = file.indexOf("esds");
    if (at < 0)
        return {};
    at += 4 + 4;  // the box type, then its version and flags
    const auto byte = [&file](qsizetype i) { return i < file.size() ? static_cast<unsigned char>(file.at(i)) : 0; };
    // A descriptor's tag, then its length in one to four bytes, each but the last with the top bit set.
    const auto enter = [&](unsigned char tag) {
        if (byte(at) != tag)
            return false;
        ++at;
        while (byte(at) & 0x80)
            ++at;
        ++at;
        return true;
    };
    if (!enter(3))
        return {};
    at += 3;  // the stream id and flags
    if (!enter(4))
        return {};
    at += 13;  // object type, stream type, buffer size, maximum and average bit rate
    if (!enter(5))
        return {};
    return at + 2 <= file.size() ? file.mid(at, 2) : QByteArray();
}

} // namespace

TEST(AiSearchRecordingTest, WithAMicrophoneARecordingIsAacLcAt44100HzInStereo)
{
    if (!QtAudioRecorder::inputDeviceExists())
        GTEST_SKIP() << "this machine has no microphone";
    QtAudioRecorder recorder;
    ASSERT_TRUE(recorder.hasPermission());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"note_voice.m4a"_qs);
    hortana::test::awaitTask(recorder.start(path));
    // A recording needs a length of its own: a second and a half of whatever the input hears.
    QTest::qWait(1500);
    const QString written = hortana::test::awaitTask(recorder.stop());
    ASSERT_FALSE(written.isEmpty());
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray config = audioSpecificConfig(file.readAll());
    ASSERT_EQ(config.size(), 2) << "an MPEG-4 file with an AAC decoder configuration";
    const auto b0 = static_cast<unsigned char>(config.at(0));
    const auto b1 = static_cast<unsigned char>(config.at(1));
    EXPECT_EQ(b0 >> 3, 2) << "audio object type 2: AAC-LC";
    EXPECT_EQ(((b0 & 0x07) << 1) | (b1 >> 7), 4) << "sampling frequency index 4: 44,100 Hz";
    EXPECT_EQ((b1 >> 3) & 0x0F, 2) << "two channels";
}
