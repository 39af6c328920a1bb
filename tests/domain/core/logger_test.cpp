// The logging entry point: only error and fatal reach the sink.
#include "domain/core/logger.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace hortana::domain;

namespace {

// Installs a recording sink for one test and restores the previous one.
class RecordingSink
{
public:
    RecordingSink()
    {
        m_previous = setLogSink([this](const QString &level, const QString &message,
                                       const QString &error, const QString &stack) {
            lines << level + u'|' + message + u'|' + error + u'|' + stack;
        });
    }
    ~RecordingSink() { setLogSink(m_previous); }
    QStringList lines;

private:
    LogSink m_previous;
};

} // namespace

TEST(LoggerTest, ForwardsOnlyErrorAndFatal)
{
    RecordingSink sink;
    logger.debug(u"d"_qs);
    logger.info(u"i"_qs);
    logger.warning(u"w"_qs);
    logger.error(u"load failed"_qs, u"timeout"_qs, u"#0 main"_qs);
    logger.fatal(u"crash"_qs);
    trackLog(u"error"_qs, u"direct"_qs);
    EXPECT_EQ(sink.lines, (QStringList{u"error|load failed|timeout|#0 main"_qs, u"fatal|crash||"_qs,
                                       u"error|direct||"_qs}));
}

TEST(LoggerTest, ASinkMayLogWithoutDeadlock)
{
    QStringList seen;
    LogSink previous = setLogSink([&seen](const QString &, const QString &message, const QString &,
                                          const QString &) {
        seen << message;
        if (seen.size() == 1)
            logger.error(u"nested"_qs);
    });
    logger.error(u"outer"_qs);
    setLogSink(previous);
    EXPECT_EQ(seen, (QStringList{u"outer"_qs, u"nested"_qs}));
}
