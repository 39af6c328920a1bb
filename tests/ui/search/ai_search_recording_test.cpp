// The voice input's parts below the dialog: the level a dBFS reading shows, the
// private folder the recording is written to, and the Qt recorder on a machine
// without a microphone.
#include "presentation/search/ai_search_dialog_model.h"
#include "presentation/search/qt_audio_recorder.h"
#include "presentation/search/timed_recording.h"
#include "support/await_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    const QString folder = AiSearchDialogModel::recordingFolder(runtime.path());
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(runtime.path()));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "owner only";

    // A folder left open by someone is closed again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(AiSearchDialogModel::recordingFolder(runtime.path()), folder);
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);

    // A link in its place is never followed.
    QTemporaryDir elsewhere;
    QTemporaryDir linked;
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(linked.path()).filePath(u"hortana-voice"_qs)));
    EXPECT_TRUE(AiSearchDialogModel::recordingFolder(linked.path()).isEmpty());
    EXPECT_TRUE(AiSearchDialogModel::recordingFolder(QString()).isEmpty()) << "no runtime folder, no recording";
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
