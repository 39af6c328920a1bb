// A bucket id and object name checked before they reach the disk or the
// database: names stay inside their bucket's folder whatever they hold.
#pragma once

#include <QString>

#include <optional>

namespace hortana::cloud {

struct ObjectPath
{
    QString bucket;
    QString name;   // "folder/sub/file.jpg", never absolute, never with "." or ".." parts

    // Checks a bucket id: lower-case letters, digits, "-" and "_".
    [[nodiscard]] static bool isValidBucket(const QString &bucket);
    // Checks an object name: 1..1024 characters, "/"-separated parts that are
    // neither empty, "." nor "..", no backslash, NUL or other control character.
    [[nodiscard]] static bool isValidName(const QString &name);
    // "bucket/name..." split at the first "/", or nullopt when either part is invalid.
    [[nodiscard]] static std::optional<ObjectPath> parse(const QString &bucketAndName);

    // The file holding the object's bytes under `root`.
    [[nodiscard]] QString filePath(const QString &root) const;
    [[nodiscard]] QString key() const { return bucket + u'/' + name; }
};

} // namespace hortana::cloud
