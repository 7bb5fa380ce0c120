#include "platform/version_marker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Markers are put together at run time: a complete marker written as one literal would sit
// in this test program's own file and be found by the self-read test below.
const QByteArray kNul(1, '\0');
QByteArray Prefix() { return QByteArray(kVersionMarkerPrefix); }
QByteArray Marker(const char* body) { return kNul + Prefix() + body + kNul; }

TEST(VersionMarker, FindsTheFirstCompleteMarker) {
    struct Case {
        QByteArray bytes;
        std::optional<ProductVersion> expected;
    } cases[] = {
        {Marker("1,70,9,9"), ProductVersion{1, 70, 9, 9}},
        {QByteArray("MZ\x90") + kNul + Marker("2,3,4,5") + "tail", ProductVersion{2, 3, 4, 5}},
        // The prefix alone (as in the reader's own code) is passed over.
        {kNul + Prefix() + Marker("1,2,3,4"), ProductVersion{1, 2, 3, 4}},
        {"x" + Prefix() + "9,9,9,9" + kNul, std::nullopt},  // not after a NUL
        {kNul + Prefix() + "1,70,0,1", std::nullopt},       // cut before its NUL
        {Marker("1,70,0"), std::nullopt},
        {Marker("1,-70,0,1"), std::nullopt},
        {Marker("1,99999999999,0,1"), std::nullopt},
        {Marker(" 1,70,0,1"), std::nullopt},
        {QByteArray("no marker here"), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindProductVersion(c.bytes), c.expected) << c.bytes.toHex().constData();
    }
}

TEST(VersionMarker, ReadsAMarkerSplitAcrossReadChunks) {
    QTemporaryDir dir;
    const QByteArray marker = Marker("3,14,15,92");
    // The reader works in 1 MiB pieces: put the marker across the first boundary.
    for (qsizetype offset : {qsizetype(1 << 20) - 10, qsizetype(1 << 20) - 1, qsizetype(5)}) {
        QByteArray content(3 << 20, 'x');
        content.replace(offset, marker.size(), marker);
        const QString path = dir.filePath(QStringLiteral("prog"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_EQ(ReadProductVersion(path), (ProductVersion{3, 14, 15, 92})) << offset;
    }
    EXPECT_EQ(ReadProductVersion(dir.filePath(QStringLiteral("missing"))), std::nullopt);
}

TEST(VersionMarker, OurOwnProgramCarriesTheBuildVersion) {
    EXPECT_EQ(OwnProductVersion(), (ProductVersion{1, 70, 0, 1}));
    EXPECT_EQ(ReadProductVersion(QStringLiteral("/proc/self/exe")), OwnProductVersion());
}

}  // namespace
