// Safe names and paths in the app's photo folders.
#include "services/photos/local_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace hortana::services {

// Decides which names and paths may be used in the photo folders. safeFileName refuses a bad name
// while toPlainFileName repairs it, and both test for the same characters. cachedPhotoPath builds
// on safeFileName and storageExtension, and isInsideFolder compares paths only after resolving
// their links.
std::optional<QString> safeFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return std::nullopt;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return name;
}

QString toPlainFileName(const QString &name)
{
    QString plain = name;
    // Replaces one character by one: "a/b:c" becomes "a_b_c".
    for (QChar &c : plain) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    if (plain.isEmpty() || plain == u"." || plain == u"..")
        return u"_"_qs;
    return plain;
}

QString storageExtension(const QString &storagePath)
{
    // Only the last segment counts, so a dot in a folder name isn't taken for an extension.
    const QString last = storagePath.section(u'/', -1);
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    static const QRegularExpression plain(u"^\\.[A-Za-z0-9]{1,16}$"_qs);
    // "x.tar.gz" gives ".gz"; "x." and "x.j-g" give an empty text.
    const QString extension = last.mid(dot);
    return plain.match(extension).hasMatch() ? extension : QString();
}

std::optional<QString> cachedPhotoPath(const QString &folder, const QString &id, const QString &remotePath)
{
    QString extension = storageExtension(remotePath);
    if (extension.isEmpty())
        extension = u".jpg"_qs;
    const auto name = safeFileName(id + extension);
    // The id needs its own test, since an empty one would still leave ".jpg", which passes as a
    // name.
    if (!name || id.isEmpty())
        return std::nullopt;
    return QDir(folder).filePath(*name);
}

namespace {

// The absolute, cleaned form with every existing part's links resolved.
QString resolved(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString tail;
    // Walk up to the nearest existing ancestor, resolve it, and add back the rest.
    while (!info.exists() && info.filePath() != info.path()) {
        // Parts are added in front: for a missing "/docs/a/b.jpg" the tail grows from "b.jpg" to
        // "a/b.jpg" until "/docs" exists.
        tail = tail.isEmpty() ? info.fileName() : info.fileName() + u'/' + tail;
        info = QFileInfo(info.path());
    }
    const QString base = info.exists() ? info.canonicalFilePath() : info.filePath();
    return tail.isEmpty() ? base : QDir::cleanPath(base + u'/' + tail);
}

} // namespace

bool isInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString inner = resolved(path);
    QString outer = resolved(folder);
    if (inner == outer)
        return true;
    // Without the closing slash "/data/app2/x" would count as inside "/data/app".
    if (!outer.endsWith(u'/'))
        outer += u'/';
    return inner.startsWith(outer);
}

} // namespace hortana::services
