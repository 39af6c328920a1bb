// Session secrets without a keychain: an owner-only file, used once the keychain fails.
#include "infrastructure/cloud/file_session_store.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace hortana::infrastructure;

namespace {
class BrokenStore final : public SessionStore
{
public:
    int calls = 0;
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        ++calls;
        throw std::runtime_error("no keychain");
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override
    {
        ++calls;
        throw std::runtime_error("no keychain");
        co_return;
    }
    QCoro::Task<> remove(QString) override
    {
        ++calls;
        throw std::runtime_error("no keychain");
        co_return;
    }
};
} // namespace

TEST(FileSessionStoreTest, KeepsSecretsInAnOwnerOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"session/session.json"_qs);
    FileSessionStore store(path);
    QCoro::waitFor(store.write(u"session"_qs, u"{\"access_token\":\"t\"}"_qs));
    EXPECT_EQ(QCoro::waitFor(FileSessionStore(path).read(u"session"_qs)), u"{\"access_token\":\"t\"}"_qs);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QCoro::waitFor(store.remove(u"session"_qs));
    EXPECT_EQ(QCoro::waitFor(store.read(u"session"_qs)), std::nullopt);
}

TEST(FileSessionStoreTest, FallsBackForGoodOnceTheKeychainFails)
{
    QTemporaryDir dir;
    auto broken = std::make_unique<BrokenStore>();
    BrokenStore *primary = broken.get();
    FallbackSessionStore store(std::move(broken), std::make_unique<FileSessionStore>(dir.filePath(u"s.json"_qs)));
    hortana::test::awaitTask(store.write(u"k"_qs, u"v"_qs));
    EXPECT_TRUE(store.usingFallback());
    EXPECT_EQ(hortana::test::awaitTask(store.read(u"k"_qs)), u"v"_qs);
    EXPECT_EQ(primary->calls, 1);
}
