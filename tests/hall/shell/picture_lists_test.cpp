/*
 * Checks that LoadTabBackPictureLists reads BMP files under TabBack, turns each picture's top-left
 * colour transparent across the picture, and keeps an empty entry wherever a file is missing or
 * unreadable.
 */
#include "hall/shell/ui/picture_lists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A picture filled with `fill` whose top-left pixel has the colour `corner`.
void SaveBmp(const QString& path, QSize size, QColor fill, QColor corner) {
    // RGB32 is opaque, so the zero alpha checked later must come from the loader and not from the
    // saved file.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixelColor(0, 0, corner);
    ASSERT_TRUE(image.save(path, "BMP"));
}

TEST(PictureLists, TransparentColoursBecomeAlphaAndMissingPicturesKeepTheirPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TabBack")));
    const QString tab = dir.filePath(QStringLiteral("TabBack/"));
    // Face files are r0 and r2 with r1 absent; the assertions show face(n) reads file r(n-1), so
    // r0 is face(1) and r2 is face(3).
    SaveBmp(tab + "r0.bmp", {32, 32}, Qt::blue, QColor(0, 128, 128));
    SaveBmp(tab + "r2.bmp", {32, 32}, Qt::green, QColor(0, 128, 128));
    SaveBmp(tab + "h0.bmp", {12, 18}, Qt::black, QColor(255, 0, 255));
    SaveBmp(tab + "1.bmp", {132, 132}, Qt::white, QColor(255, 0, 0));
    // This unreadable 2.bmp makes tables[1] null while 1.bmp fills tables[0], so a broken file
    // keeps its place just as a missing one does.
    QFile broken(tab + "2.bmp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const TabBackPictureLists lists = LoadTabBackPictureLists(dir.path() + u'/');
    ASSERT_EQ(lists.faces.size(), net::kFaceCount);
    const QImage face1 = lists.face(1).toImage();
    ASSERT_FALSE(face1.isNull());
    EXPECT_EQ(face1.size(), QSize(32, 32));
    // Only the corner pixel loses its alpha; the fill at (5,5) stays opaque blue.
    EXPECT_EQ(qAlpha(face1.pixel(0, 0)), 0);
    EXPECT_EQ(face1.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_TRUE(lists.face(2).isNull());  // r1.bmp missing: its place stays empty
    EXPECT_EQ(lists.face(3).toImage().pixelColor(5, 5), QColor(Qt::green));
    // face(0) and face(135) both give null pictures instead of failing.
    EXPECT_TRUE(lists.face(0).isNull());
    EXPECT_TRUE(lists.face(135).isNull());

    ASSERT_EQ(lists.hands.size(), 1);
    EXPECT_EQ(qAlpha(lists.hands[0].toImage().pixel(0, 0)), 0);
    EXPECT_EQ(lists.hands[0].size(), QSize(12, 18));
    ASSERT_EQ(lists.tables.size(), 2);
    EXPECT_EQ(qAlpha(lists.tables[0].toImage().pixel(0, 0)), 0);
    // The white neighbour of the red corner keeps full alpha, so only the matching colour becomes
    // transparent.
    EXPECT_EQ(qAlpha(lists.tables[0].toImage().pixel(1, 0)), 255);
    EXPECT_TRUE(lists.tables[1].isNull());
}

}  // namespace
