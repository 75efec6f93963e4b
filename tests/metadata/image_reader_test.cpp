/*
 * Checks picture metadata read through TMetaInfo and through the single readers. The files are
 * JPEGs with Exif and IPTC added by the fixtures, JPEGs without them, a TIFF, and IPTC written
 * directly with Exiv2. Each ImageReaders test writes into its own TempTree after InitMetaData; the
 * Jpeg helper writes a base picture and optionally adds Exif and IPTC from a TExifSpec. The cases
 * pin down which source wins for resolution and photo date, how flash codes map to fired, which
 * extensions are read, and that parallel loads give the same values.
 */
#include "fixtures/media_fixtures.h"
#include "metadata/meta_info.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quillon {
namespace {

using fixtures::TExifSpec;

class ImageReaders : public ::testing::Test {
protected:
    void SetUp() override { InitMetaData(); }

    // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only compile in
    // functions returning void; a failed AddExifIptc still returns the path.
    QString Jpeg(const QString& name, const TExifSpec* spec, QByteArray base = {}) {
        const QString path = tree.writeFile(name, base.isEmpty() ? fixtures::TinyJpeg() : base);
        if (spec) {
            EXPECT_TRUE(fixtures::AddExifIptc(path, *spec));
        }
        return path;
    }

    test::TempTree tree;
};

TEST_F(ImageReaders, JpegWithExifAndIptc) {
    const TExifSpec spec;
    TMetaInfo info;
    info.LoadFromFile(Jpeg(QStringLiteral("photo.JPG"), &spec));

    const TImageInfo& image = info.Image();
    EXPECT_TRUE(image.HasTagInfo);
    // Tag strings mix part names with literal text between the colons, giving 4x4.
    EXPECT_EQ(image.GetTaggedStr(QStringLiteral("ipWidth:x:ipHeight:")), QStringLiteral("4x4"));
    EXPECT_EQ(image.BitDepth, QStringLiteral("24"));
    EXPECT_EQ(image.DpiX, QStringLiteral("100")); // JFIF density wins over Exif
    EXPECT_EQ(image.DpiY, QStringLiteral("100"));

    const TExifInfo& exif = info.Exif();
    ASSERT_TRUE(exif.HasTagInfo);
    EXPECT_EQ(exif.CameraMake, QStringLiteral("Canon"));
    EXPECT_EQ(exif.CameraModel, QStringLiteral("EOS 5D"));
    EXPECT_EQ(exif.ExifImageWidth, QStringLiteral("4000"));
    EXPECT_EQ(exif.ExifImageHeight, QStringLiteral("3000"));
    EXPECT_EQ(exif.XResolution, QStringLiteral("300")); // 300.7 truncated
    EXPECT_EQ(exif.YResolution, QStringLiteral("300"));
    EXPECT_FALSE(exif.FlashFired); // 9: compulsory mode, not 1, 5 or 7
    EXPECT_EQ(exif.Artist, QStringLiteral("Anna-Berg"));
    EXPECT_EQ(exif.ImageDescription, QStringLiteral("Beach- sunset"));
    EXPECT_EQ(exif.UserComment, QStringLiteral("Holiday"));
    EXPECT_TRUE(exif.HasDateInfo);
    // The Exif date string carries whole seconds and is stored at 10:20:30.500.
    EXPECT_EQ(info.PhotoDate().FDateTime, EncodeDateTime(2012, 3, 5, 10, 20, 30, 500));

    const TIptcInfo& iptc = info.Iptc();
    ASSERT_TRUE(iptc.HasTagInfo);
    EXPECT_TRUE(iptc.HasIptcInfo);
    EXPECT_EQ(iptc.ObjectName(), QStringLiteral("Sunset"));
    EXPECT_EQ(iptc.City(), QStringLiteral("Berlin-Mitte")); // not the envelope's 1:90
    EXPECT_EQ(iptc.Author(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(iptc.CountryName(), QStringLiteral("Deutschland"));
    EXPECT_EQ(iptc.Headline(), QStringLiteral("Abend"));
    EXPECT_EQ(iptc.GetPartValue(TIptcPart::iptDateCreated), QStringLiteral("20120315"));
    EXPECT_EQ(iptc.GetPartValue(TIptcPart::iptTimeCreated), QStringLiteral("143000+0200"));
    EXPECT_EQ(iptc.DateInfo.FDateTime, EncodeDateTime(2012, 3, 15));
    // When any requested part is empty the whole result becomes IncompleteMetaDataText, so the
    // filled city does not show.
    EXPECT_EQ(iptc.GetTaggedStr(QStringLiteral("iptCity:_:iptSource:")), IncompleteMetaDataText);

    // Every kind except audio is present, including the Exif date type.
    for (auto t : EnumValues<TMetaDataType>())
        EXPECT_EQ(info.AreMetaDataAvailable(t), t != TMetaDataType::mdtAudio);
    // Flash fired is rendered as German text, not as a number.
    EXPECT_EQ(
        info.GetTaggedStr(TMetaDataType::mdtExif, QStringLiteral("epCameraMake:_:epFlashFired")),
        QStringLiteral("Canon_Blitz nicht verwendet"));
}

TEST_F(ImageReaders, FlashValues) {
    // Of the codes tried, only 1, 5 and 7 count as fired; 16 and 25 do not.
    for (auto [flash, fired] : {std::pair{0L, false},
                                {1L, true},
                                {5L, true},
                                {7L, true},
                                {9L, false},
                                {16L, false},
                                {25L, false}}) {
        TExifSpec spec;
        spec.Flash = flash;
        spec.WithIptc = false;
        TMetaInfo info;
        info.LoadFromFile(Jpeg(QStringLiteral("f%1.jpg").arg(flash), &spec));
        EXPECT_EQ(info.Exif().FlashFired, fired) << flash;
    }
}

TEST_F(ImageReaders, JpegWithoutExifOrResolution) {
    TMetaInfo info;
    info.LoadFromFile(Jpeg(QStringLiteral("plain.jpeg"), nullptr, fixtures::TinyJpegWithoutDpi()));
    EXPECT_TRUE(info.Image().HasTagInfo);
    // Without JFIF density or Exif resolution the DPI falls back to 72.
    EXPECT_EQ(info.Image().DpiX, QStringLiteral("72"));
    EXPECT_EQ(info.Image().DpiY, QStringLiteral("72"));
    EXPECT_FALSE(info.Exif().HasTagInfo);
    EXPECT_FALSE(info.Exif().DateInfo.Exists());
    EXPECT_FALSE(info.Iptc().HasTagInfo);
    EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtExifDate));
    // epFlashFired renders the not-fired text even though no Exif was read.
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtExif, QStringLiteral("epFlashFired:")),
              QStringLiteral("Blitz nicht verwendet"));
}

TEST_F(ImageReaders, PhotoDateFallsBackToIptcDate) {
    TExifSpec spec;
    // An all-zero Exif date is rejected, so PhotoDate falls back to the IPTC date of the default
    // spec, 15 March 2012 at midnight.
    spec.DateTaken = "0000:00:00 00:00:00";
    TMetaInfo info;
    info.LoadFromFile(Jpeg(QStringLiteral("zero.jpg"), &spec));
    EXPECT_TRUE(info.Exif().HasTagInfo);
    EXPECT_FALSE(info.Exif().HasDateInfo);
    EXPECT_EQ(info.PhotoDate().FDateTime, EncodeDateTime(2012, 3, 15));
    // The Exif-date type reads PhotoDate, so the hour and minute of the IPTC fallback give 0000.
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtExifDate, QStringLiteral("dplHour:dplMinute:")),
              QStringLiteral("0000"));
}

TEST_F(ImageReaders, IptcDateWithOtherCharactersIsKeptRaw) {
    TExifSpec spec;
    spec.WithExif = false;
    spec.IptcDate = "2012/3/1";
    spec.City = "";
    TMetaInfo info;
    info.LoadFromFile(Jpeg(QStringLiteral("raw.jpg"), &spec));
    EXPECT_FALSE(info.Exif().HasTagInfo);
    EXPECT_TRUE(info.Iptc().HasTagInfo);
    // A date with characters other than digits is kept as raw text and sets no date.
    EXPECT_EQ(info.Iptc().GetPartValue(TIptcPart::iptDateCreated), QStringLiteral("2012/3/1"));
    EXPECT_FALSE(info.Iptc().HasDateInfo);
    EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtExifDate));
}

TEST_F(ImageReaders, IptcWithoutAnyDatasetOfTheTable) {
    const QString path = tree.writeFile(QStringLiteral("k.jpg"), fixtures::TinyJpeg());
    {
        // The block ends the Exiv2 image's lifetime after writeMetadata, before TMetaInfo opens
        // the file.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        Exiv2::StringValue keywords("beach");
        image->iptcData().add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &keywords);
        image->writeMetadata();
    }
    TMetaInfo info;
    info.LoadFromFile(path);
    // The keywords dataset alone sets HasTagInfo although no part of the reader's table is filled;
    // ObjectName then gives the incomplete text, and an unknown tag name is dropped while its
    // literal x stays.
    EXPECT_TRUE(info.Iptc().HasTagInfo);
    EXPECT_TRUE(info.Iptc().ObjectName().isEmpty());
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtIptc, QStringLiteral("iptObjectName:")),
              IncompleteMetaDataText);
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtIptc, QStringLiteral("iptNone:x")),
              QStringLiteral("x"));
}

TEST_F(ImageReaders, TiffHeaderValues) {
    const QString path = tree.writeFile(QStringLiteral("scan.tif"), fixtures::TinyTiff());
    TMetaInfo info;
    info.LoadFromFile(path);
    EXPECT_TRUE(info.Image().HasTagInfo);
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtImage,
                                QStringLiteral("ipWidth:x:ipHeight:_:ipBitDepth:_:ipDpiX:")),
              QStringLiteral("2x2_24_150"));
    EXPECT_FALSE(info.Exif().HasTagInfo); // structure tags alone are no Exif data
    // The separate readers give the same as the shared read.
    TImageInfo image;
    // TImageInfo on its own gives the same width and DPI as the combined load above.
    image.LoadFromFile(path);
    EXPECT_EQ(image.Width, QStringLiteral("2"));
    EXPECT_EQ(image.DpiY, QStringLiteral("150"));
}

TEST_F(ImageReaders, SeparateReadersMatchTheHolder) {
    const TExifSpec spec;
    const QString path = Jpeg(QStringLiteral("p.jpg"), &spec);
    TExifInfo exif;
    exif.LoadFromFile(path);
    TIptcInfo iptc;
    iptc.LoadFromFile(path);
    EXPECT_EQ(exif.CameraModel, QStringLiteral("EOS 5D"));
    EXPECT_EQ(iptc.City(), QStringLiteral("Berlin-Mitte"));
    iptc.LoadFromFile(tree.writeFile(QStringLiteral("none.jpg"), fixtures::TinyJpeg()));
    EXPECT_FALSE(iptc.HasTagInfo); // nothing stale from the earlier file
    EXPECT_TRUE(iptc.City().isEmpty());
}

TEST_F(ImageReaders, OnlyImageExtensionsAreRead) {
    const TExifSpec spec;
    const QString jpg = Jpeg(QStringLiteral("photo.jpg"), &spec);
    const QString jpe = tree.path(QStringLiteral("photo.jpe"));
    ASSERT_TRUE(QFile::copy(jpg, jpe));
    TMetaInfo info;
    // The .jpe extension is not read although the content is the same JPEG, so every type is
    // absent.
    info.LoadFromFile(jpe);
    for (auto t : EnumValues<TMetaDataType>())
        EXPECT_FALSE(info.AreMetaDataAvailable(t));
    // An MP3 never gets picture data, even with a cover inside.
    info.LoadFromFile(tree.writeFile(QStringLiteral("song.mp3"), fixtures::TaggedMp3()));
    EXPECT_FALSE(info.Image().HasTagInfo);
    EXPECT_FALSE(info.Exif().HasTagInfo);
    EXPECT_TRUE(info.Audio().HasTagInfo);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// The loading thread and others may read at once: every read must still give the same values.
TEST(MetaConcurrency, ParallelLoadsAgree) {
    // InitMetaData runs once on the main thread before any worker starts.
    InitMetaData();
    test::TempTree tree;
    const QString jpg = tree.writeFile(QStringLiteral("p.jpg"), fixtures::TinyJpeg());
    ASSERT_TRUE(fixtures::AddExifIptc(jpg, fixtures::TExifSpec()));
    const QString mp3 = tree.writeFile(QStringLiteral("s.mp3"), fixtures::TaggedMp3());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // Four threads each load both files 40 times; any mismatch increments the atomic counter,
    // which must end at zero.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                TMetaInfo a, b;
                a.LoadFromFile(jpg);
                b.LoadFromFile(mp3);
                if (a.Iptc().City() != QStringLiteral("Berlin-Mitte") ||
                    a.Exif().CameraMake != QStringLiteral("Canon") ||
                    b.Audio().Track() != QStringLiteral("07"))
                    ++wrong;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace quillon
