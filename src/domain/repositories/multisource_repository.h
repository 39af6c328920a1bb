// Base of the repositories that keep a local copy with the cloud behind it.
#pragma once

#include <functional>
#include <utility>

namespace hortana::domain {

class MultisourceRepository
{
public:
    // The connectivity holder's current internet flag, read without waiting
    // or probing; the container passes the application's holder.
    using InternetFlag = std::function<bool()>;

    explicit MultisourceRepository(InternetFlag internetFlag) : m_internetFlag(std::move(internetFlag)) {}
    virtual ~MultisourceRepository() = default;

    // False until the holder has reported a connection.
    [[nodiscard]] bool internetConnected() const { return m_internetFlag && m_internetFlag(); }

private:
    InternetFlag m_internetFlag;
};

} // namespace hortana::domain
