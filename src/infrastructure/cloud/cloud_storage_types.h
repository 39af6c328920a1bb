// What storage and function calls of the cloud client take and give.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace hortana::infrastructure {

struct StorageFileOptions
{
    QString contentType;                 // empty: guessed from the path's file name
    QString cacheControl = QStringLiteral("3600");   // seconds the object may be cached
    bool upsert = false;                 // false: an existing object is not overwritten
};

struct StorageListOptions
{
    int limit = 100;
    int offset = 0;
    QString sortColumn = QStringLiteral("name");
    bool descending = false;
    QString search;                      // only entries whose name begins with it
};

// One address of a batch: the signed URL, or the reason the path got none.
struct SignedUrl
{
    QString path;
    std::optional<QString> signedUrl;
    QString error;
};

struct FunctionResponse
{
    int status = 0;
    nlohmann::ordered_json data;         // the decoded body: JSON, else the body as text
};

} // namespace hortana::infrastructure
