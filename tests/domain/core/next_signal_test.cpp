// Awaiting a signal or the sender's end: the waiting coroutine always resumes,
// after the emitter's step for a signal, at once when the sender goes, and its
// frame is freed either way.
#include "domain/core/next_signal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>

using hortana::domain::nextSignal;

namespace {

class Asker : public QObject
{
    Q_OBJECT
signals:
    void answered();
    void named(const QString &name);
    void placed(int row, const QString &where);
};

// What a waiting coroutine saw, kept outside its frame.
struct Seen
{
    int resumed = 0;
    std::optional<bool> came;
    std::optional<QString> name;
    std::optional<std::tuple<int, QString>> place;
};

// Each waits once, holding `token` in its frame so a test can see the frame freed.
QCoro::Task<> waitForAnswer(Asker *asker, std::shared_ptr<Seen> seen, std::shared_ptr<int> token)
{
    const bool came = co_await nextSignal(asker, &Asker::answered);
    ++seen->resumed;
    seen->came = came;
    (void)token;
}

QCoro::Task<> waitForName(Asker *asker, std::shared_ptr<Seen> seen, std::shared_ptr<int> token)
{
    seen->name = co_await nextSignal(asker, &Asker::named);
    ++seen->resumed;
    (void)token;
}

QCoro::Task<> waitForPlace(Asker *asker, std::shared_ptr<Seen> seen)
{
    const auto place = co_await nextSignal(asker, &Asker::placed);
    ++seen->resumed;
    if (place)
        seen->place = *place;
}

void turnEventLoop()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(NextSignalTest, ASignalResumesTheWaiterAfterTheEmittersStepWithItsValues)
{
    Asker asker;
    const auto seen = std::make_shared<Seen>();
    waitForAnswer(&asker, seen, nullptr);
    waitForName(&asker, seen, nullptr);
    waitForPlace(&asker, seen);

    emit asker.answered();
    emit asker.named(u"Quince"_qs);
    emit asker.placed(3, u"north bed"_qs);
    // Still the emitter's step: nobody has resumed inside an emit.
    EXPECT_EQ(seen->resumed, 0);

    turnEventLoop();
    EXPECT_EQ(seen->resumed, 3);
    EXPECT_EQ(seen->came, true);
    EXPECT_EQ(seen->name, u"Quince"_qs);
    ASSERT_TRUE(seen->place.has_value());
    EXPECT_EQ(std::get<0>(*seen->place), 3);
    EXPECT_EQ(std::get<1>(*seen->place), u"north bed"_qs);

    // Only the next signal counts: a second one reaches nobody.
    emit asker.named(u"Medlar"_qs);
    turnEventLoop();
    EXPECT_EQ(seen->resumed, 3);
    EXPECT_EQ(seen->name, u"Quince"_qs);
}

TEST(NextSignalTest, TheSendersEndResumesTheWaiterAtOnceAsGoneAndFreesItsFrame)
{
    struct Case
    {
        const char *name;
        bool answerFirst; // the signal came, but the sender went before the loop turned
    };
    for (const Case &c : {Case{"waiting", false}, Case{"answered, then gone", true}}) {
        SCOPED_TRACE(c.name);
        auto asker = std::make_unique<Asker>();
        const auto seen = std::make_shared<Seen>();
        const auto token = std::make_shared<int>(0);
        waitForAnswer(asker.get(), seen, token);
        waitForName(asker.get(), seen, token);
        EXPECT_EQ(token.use_count(), 3);
        if (c.answerFirst) {
            emit asker->answered();
            emit asker->named(u"Quince"_qs);
        }

        // No event loop turns: as when the app quits.
        asker.reset();
        EXPECT_EQ(seen->resumed, 2);
        EXPECT_EQ(seen->came, false);
        EXPECT_EQ(seen->name, std::nullopt);
        EXPECT_EQ(token.use_count(), 1) << "a waiting frame outlived its sender";

        // A resumption that was queued before the end never comes.
        turnEventLoop();
        EXPECT_EQ(seen->resumed, 2);
    }
}

TEST(NextSignalTest, ASenderGoneBeforeTheWaitIsGoneAtOnce)
{
    QPointer<Asker> gone;
    {
        Asker asker;
        gone = &asker;
    }
    const auto seen = std::make_shared<Seen>();
    waitForAnswer(gone.data(), seen, nullptr);
    EXPECT_EQ(seen->resumed, 1);
    EXPECT_EQ(seen->came, false);
}

#include "next_signal_test.moc"
