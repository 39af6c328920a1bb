// Validation of object paths.
#include "storage/object_path.h"

#include <QDir>
#include <QRegularExpression>

namespace hortana::cloud {

bool ObjectPath::isValidBucket(const QString &bucket)
{
    static const QRegularExpression form(u"^[a-z0-9][a-z0-9_-]{0,62}$"_qs);
    return form.match(bucket).hasMatch();
}

bool ObjectPath::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > 1024)
        return false;
    for (const QChar c : name) {
        // Control characters include NUL; a backslash is a separator on some disks.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\')
            return false;
    }
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

std::optional<ObjectPath> ObjectPath::parse(const QString &bucketAndName)
{
    const qsizetype slash = bucketAndName.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    ObjectPath path{bucketAndName.left(slash), bucketAndName.mid(slash + 1)};
    if (!isValidBucket(path.bucket) || !isValidName(path.name))
        return std::nullopt;
    return path;
}

QString ObjectPath::filePath(const QString &root) const
{
    // An empty root is the working folder, never the disk's root.
    return QDir(root).filePath(bucket + u'/' + name);
}

} // namespace hortana::cloud
