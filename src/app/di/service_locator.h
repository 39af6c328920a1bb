// The dependency container: lookup by type of lazily built singletons,
// eager singletons and factories, registered in one pass at start-up.
#pragma once

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace hortana::app {

class ServiceNotRegistered final : public std::logic_error
{
public:
    explicit ServiceNotRegistered(const char *type)
        : std::logic_error(std::string("ServiceLocator: not registered: ") + type)
    {
    }
};

class ServiceLocator final
{
public:
    enum class Kind { lazySingleton, singleton, factory };

    template <class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>(ServiceLocator &)> build)
    {
        add<T>(Kind::lazySingleton, [build = std::move(build)](ServiceLocator &sl) { return std::any(build(sl)); });
    }

    template <class T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        Entry &entry = add<T>(Kind::singleton, {});
        entry.instance = std::any(std::move(instance));
    }

    template <class T>
    void registerFactory(std::function<std::shared_ptr<T>(ServiceLocator &)> build)
    {
        add<T>(Kind::factory, [build = std::move(build)](ServiceLocator &sl) { return std::any(build(sl)); });
    }

    // The instance for T: the same one every time for singletons, a fresh
    // one for factories. Throws ServiceNotRegistered.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> get()
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw ServiceNotRegistered(typeid(T).name());
        Entry &entry = it->second;
        if (entry.kind == Kind::factory)
            return std::any_cast<std::shared_ptr<T>>(entry.build(*this));
        if (!entry.instance.has_value())
            entry.instance = entry.build(*this);
        return std::any_cast<std::shared_ptr<T>>(entry.instance);
    }

    template <class T>
    [[nodiscard]] bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    [[nodiscard]] std::size_t count(Kind kind) const;
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

    // Builds every registration once (a start-up self-check): returns the
    // names of the types that failed to build.
    [[nodiscard]] QStringList resolveAll();

    void reset() { m_entries.clear(); }

private:
    struct Entry
    {
        Kind kind;
        std::function<std::any(ServiceLocator &)> build;
        std::any instance;
        const char *name;
    };

    template <class T>
    Entry &add(Kind kind, std::function<std::any(ServiceLocator &)> build)
    {
        // A second registration of a type replaces the first.
        Entry &entry = m_entries[std::type_index(typeid(T))];
        entry = Entry{kind, std::move(build), {}, typeid(T).name()};
        return entry;
    }

    std::map<std::type_index, Entry> m_entries;
};

} // namespace hortana::app
