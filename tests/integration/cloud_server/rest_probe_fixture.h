// Two small related tables with rows chosen to tell the REST operators apart,
// made fresh through a direct database link.
#pragma once

#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hortana::test {

class RestProbeTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // A GET with the service key; the ids of the rows in the order received.
    [[nodiscard]] std::vector<int> ids(const QByteArray &target, const HeaderList &headers = {},
                                       const QString &bearer = {}) const;
    [[nodiscard]] HttpResult asService(const QByteArray &method, const QByteArray &target,
                                       const nlohmann::json &body = nullptr, const HeaderList &headers = {}) const;
    // Rows in the items table, counted past the REST layer.
    [[nodiscard]] static int itemCount();

    std::optional<CloudHttp> http;
};

} // namespace hortana::test
