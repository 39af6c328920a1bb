// Object names and bucket ids that may or may not reach the disk, and where they land.
#include "storage/object_path.h"

#include <gtest/gtest.h>

using hortana::cloud::ObjectPath;

TEST(StorageObjectPathTest, NamesThatStayInsideTheirBucket)
{
    const struct
    {
        QString name;
        bool valid;
    } cases[] = {
        {u"0d3c/12/1700000000000.jpg"_qs, true},
        {u"12/image_card/.emptyFolderPlaceholder"_qs, true},
        {u"a..b/c...d.png"_qs, true},           // dots inside a part are plain characters
        {u"Fotos Garten/Beet 1 (Süd).jpg"_qs, true},
        {QString(), false},
        {u"../other/x.jpg"_qs, false},
        {u"u/../../etc/passwd"_qs, false},
        {u"u/.."_qs, false},
        {u"./x"_qs, false},
        {u"/etc/passwd"_qs, false},             // absolute
        {u"u//x"_qs, false},                    // empty part
        {u"u/x/"_qs, false},
        {u"u\\..\\x"_qs, false},                // backslash separators
        {u"u/x\u0000.jpg"_qs, false},           // NUL
        {u"u/line\nbreak"_qs, false},
        {QString(1025, u'a'), false},
        {QString(1024, u'a'), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ObjectPath::isValidName(c.name), c.valid) << c.name.toStdString();
}

TEST(StorageObjectPathTest, BucketIdsAndParsing)
{
    EXPECT_TRUE(ObjectPath::isValidBucket(u"note-photo"_qs));
    EXPECT_TRUE(ObjectPath::isValidBucket(u"plant_images2"_qs));
    for (const QString &bad : {u""_qs, u".."_qs, u"Note"_qs, u"a/b"_qs, u"-x"_qs, u"a b"_qs})
        EXPECT_FALSE(ObjectPath::isValidBucket(bad)) << bad.toStdString();

    const auto parsed = ObjectPath::parse(u"note-photo/u1/n2/3.jpg"_qs);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bucket, u"note-photo");
    EXPECT_EQ(parsed->name, u"u1/n2/3.jpg");
    EXPECT_EQ(parsed->filePath(u"/data"_qs), u"/data/note-photo/u1/n2/3.jpg");
    EXPECT_FALSE(ObjectPath::parse(u"note-photo"_qs));
    EXPECT_FALSE(ObjectPath::parse(u"../u1/x"_qs));
    EXPECT_FALSE(ObjectPath::parse(u"note-photo/../x"_qs));
}
